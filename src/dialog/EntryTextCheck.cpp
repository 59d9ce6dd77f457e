#include "dialog/EntryTextCheck.h"

#include "dialog/FrmPTA.h"
#include "run/RunContext.h"
#include "run/Traps.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

const QString kInvalidFieldTitle = QStringLiteral("Invalid Field !");

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(QChar::LineSeparator)
           || c == QChar(QChar::ParagraphSeparator);
}

bool isPrintableAscii(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7e;
}

QString faultMessage(EntryTextFault fault, const QString& field)
{
    switch (fault) {
    case EntryTextFault::Separator:
        return QStringLiteral("Invalid %1, it may not contain \";\" !").arg(field);
    case EntryTextFault::LineBreak:
        return QStringLiteral("Invalid %1, it must be one line !").arg(field);
    case EntryTextFault::Association:
        return QStringLiteral("Invalid %1, it may not end in a passenger or segment association (/P or /S and numbers) !")
            .arg(field);
    case EntryTextFault::Character:
        return QStringLiteral("Invalid %1, use letters, digits and signs without accents only !").arg(field);
    }
    return QString();
}

struct EntryField {
    QWidget* widget;
    QString name;
    QString text;
};

std::vector<EntryField> entryFields(FrmPTA& form)
{
    const auto line = [](QLineEdit* edit, const char* name) {
        return EntryField{edit, QString::fromLatin1(name), edit->text()};
    };
    return {
        EntryField{form.txtPTA, QStringLiteral("PTA Total"), form.txtPTA->toPlainText()},
        line(form.txtPWCT, "PWCT"),
        line(form.txtQueueingOfficeID, "Office ID"),
        line(form.txtQueueCat, "Number/Category"),
        line(form.txtAirlinePrefix, "MCO Number"),
        line(form.txtMCONumber, "MCO Number"),
        line(form.txtCarrier, "Airline"),
        line(form.txtCityCode, "City Code"),
        line(form.txtCommission, "Commission"),
        line(form.txtIATANumber, "IATA Number"),
        line(form.txtFormOfPayment, "Form of Payment"),
        line(form.txtRMBORInfo, "RM* Info"),
        line(form.txtOPText, "OP Text"),
    };
}

void focusOn(QWidget* widget)
{
    widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        text->selectAll();
}

} // namespace

std::optional<EntryTextFault> entryTextFault(const QString& text)
{
    // The host reads "/P" or "/S" and numbers at the end of an element's text as its
    // association, in either case and whatever blanks follow.
    static const QRegularExpression association(QStringLiteral("/[PS][0-9][0-9,+\\-]*\\s*\\z"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (text.contains(QLatin1Char(';')))
        return EntryTextFault::Separator;
    if (std::any_of(text.begin(), text.end(), isLineBreak))
        return EntryTextFault::LineBreak;
    if (!std::all_of(text.begin(), text.end(), isPrintableAscii))
        return EntryTextFault::Character;
    if (association.match(text).hasMatch())
        return EntryTextFault::Association;
    return std::nullopt;
}

bool VerifyEntryTexts(RunContext& run)
{
    return directTrap(*run.scriptUI, Err::VerifyWindowFields, [&] {
        FrmPTA& form = *run.frmPTA;
        for (const EntryField& field : entryFields(form)) {
            const std::optional<EntryTextFault> fault = entryTextFault(field.text);
            if (!fault)
                continue;
            run.scriptUI->MsgBox(faultMessage(*fault, field.name), MessageStyle::Information, kInvalidFieldTitle);
            // The document fields come from the host or the INI file and cannot take it.
            if (field.widget->isEnabled())
                focusOn(field.widget);
            return false;
        }
        return true;
    });
}
