/*
 * Compares what Qt's accessibility interface reports for each focusable widget with the widget's
 * surroundings and its F1 help, and collects one readable line per mismatch.
 */
#include "AccessibleControls.h"

#include "host/Prompt.h"

#include <QAccessible>
#include <QGroupBox>
#include <QWidget>

QStringList accessibilityFaults(QWidget& dialog, const std::function<QString(const QString& controlName)>& f1Help)
{
    QStringList faults;
    int controls = 0;
    // The search is recursive, so controls nested in frames and pages are found too, including
    // ones currently hidden.
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        ++controls;
        const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                            : widget->objectName();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible) {
            faults << name + QStringLiteral(": no accessibility interface");
            continue;
        }
        const QString accessibleName = accessible->text(QAccessible::Name).trimmed();
        // Qt falls back on the caption of the frame a control sits in, which names the
        // frame, not the control.
        const auto* frame = qobject_cast<const QGroupBox*>(widget->parentWidget());
        // With a control directly inside a group box titled "Fare", a reported name of "Fare" is a
        // fault, while "Fare amount" passes. Only the immediate parent is compared.
        if (accessibleName.isEmpty())
            faults << name + QStringLiteral(": no accessible name");
        else if (frame && accessibleName == frame->title().trimmed())
            faults << name + QStringLiteral(": named only by its frame");
        // The lookup gets the bare object name, not the class name used for reporting, so an
        // unnamed control is looked up with an empty string.
        const QString help = f1Help(widget->objectName());
        const QString description = accessible->text(QAccessible::Description);
        if (!help.isEmpty() && description != promptDisplayText(help))
            faults << name + QStringLiteral(": accessible description \"%1\" is not its F1 help").arg(description);
    }
    if (controls == 0)
        faults << QStringLiteral("no control takes the focus");
    return faults;
}
