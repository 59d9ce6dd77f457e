/*
 * Looks up help by object name for every widget beneath the dialog; those without any keep their
 * present description.
 */
#include "ui/Accessibility.h"

#include "host/Prompt.h"

#include <QWidget>

void Accessibility::describeControls(QWidget& dialog, const std::function<QString(const QString& controlName)>& f1Help)
{
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        const QString help = f1Help(control->objectName());
        if (!help.isEmpty())
            control->setAccessibleDescription(promptDisplayText(help));
    }
}
