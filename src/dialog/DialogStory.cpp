/*
 * Turns a dialog's fields into text for a log. fieldValues takes a snapshot of names and values,
 * listedValues prints one snapshot, and changedValues compares two taken at different moments.
 */
#include "dialog/DialogStory.h"

#include "link/RunLogFormat.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace {

// The disabled mark is part of the value, so a field that is only locked or unlocked between two
// snapshots also shows up as a change.
QString valueOf(const QWidget& field)
{
    QString value;
    if (const auto* line = qobject_cast<const QLineEdit*>(&field))
        value = RunLogFormat::quoted(line->text());
    else if (const auto* text = qobject_cast<const QPlainTextEdit*>(&field))
        value = RunLogFormat::quoted(text->toPlainText());
    else if (const auto* box = qobject_cast<const QCheckBox*>(&field))
        value = box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    return field.isEnabled() ? value : value + QStringLiteral(" (disabled)");
}

// The type check keeps valueOf from meeting a widget it has no text for; the name prefix leaves
// out widgets not named as fields, such as labels or a control's inner parts.
bool isField(const QWidget& widget)
{
    const QString name = widget.objectName();
    return (name.startsWith(QLatin1String("txt")) || name.startsWith(QLatin1String("chk")))
           && (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget)
               || qobject_cast<const QCheckBox*>(&widget));
}

} // namespace

FieldValues fieldValues(const QWidget& dialog)
{
    FieldValues values;
    // findChildren searches at every depth, so fields inside group boxes or tabs are found too.
    for (const QWidget* widget : dialog.findChildren<QWidget*>())
        if (isField(*widget))
            values.append({widget->objectName(), valueOf(*widget)});
    return values;
}

QString listedValues(const FieldValues& values)
{
    QStringList lines;
    for (const auto& [name, value] : values)
        lines.append(name + QStringLiteral(" = ") + value);
    return lines.join(QLatin1Char('\n'));
}

QString changedValues(const FieldValues& before, const FieldValues& after)
{
    QStringList lines;
    // Pairs entries by position, not by name, so both snapshots must come from the same dialog
    // with the same widgets; surplus entries of the longer one are ignored. A box cleared in
    // between gives "chkOP: checked -> unchecked".
    for (qsizetype i = 0; i < after.size() && i < before.size(); ++i)
        if (before.at(i).second != after.at(i).second)
            lines.append(after.at(i).first + QStringLiteral(": ") + before.at(i).second + QStringLiteral(" -> ")
                         + after.at(i).second);
    return lines.isEmpty() ? QStringLiteral("nothing changed") : lines.join(QLatin1Char('\n'));
}
