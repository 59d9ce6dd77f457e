/*
 * Holds the office ID, IATA number, city code and airline code to their form. VerifyWindowFields
 * hands the dialog's texts to firstInvalidField, which decides without touching the dialog, then
 * shows the fault and moves the focus. One fault is shown per call, so a second bad field comes up
 * on a later call.
 */
#include "dialog/FieldVerification.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "dialog/FrmPTA.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

const QString kInvalidFieldTitle = QStringLiteral("Invalid Field !");

bool isOfficeId(const QString& office)
{
    // Three capitals, any two characters, two digits, any two characters.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Z]{3}..[0-9]{2}..\\z"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // CPHSK0001 splits into CPH, SK, 00 and 01.
    return pattern.match(office.trimmed()).hasMatch();
}

// Eight digits, as the message says; a value from the INI file never passed the key filter.
bool isIATANumber(const QString& number)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9]{%1}\\z").arg(kIATANumberLength));
    return pattern.match(number).hasMatch();
}

QLineEdit* fieldOf(FrmPTA& form, VerifiedField field)
{
    switch (field) {
    case VerifiedField::Office:
        return form.txtQueueingOfficeID;
    case VerifiedField::IATANumber:
        return form.txtIATANumber;
    case VerifiedField::CityCode:
        return form.txtCityCode;
    case VerifiedField::Carrier:
        return form.txtCarrier;
    }
    // The caller uses the result without a null check, so a new VerifiedField needs its own case
    // above.
    return nullptr;
}

} // namespace

std::optional<FieldFault> firstInvalidField(const VerifiedFields& fields)
{
    // An empty office is valid. The length is taken untrimmed, so a nine-character office with a
    // blank after it counts as ten and is refused.
    if (!fields.office.isEmpty() && !(fields.office.size() == kOfficeIDLength && isOfficeId(fields.office)))
        return FieldFault{VerifiedField::Office, QStringLiteral("Invalid Airline Office ID !")};
    if (!isIATANumber(fields.iataNumber))
        return FieldFault{VerifiedField::IATANumber, QStringLiteral("Invalid IATA Number, must be 8 digits !")};
    // Only the length is tested here; the field's key rule is what keeps typed and pasted text to
    // A to Z.
    if (fields.cityCode.size() != kCityCodeLength)
        return FieldFault{VerifiedField::CityCode, QStringLiteral("Invalid City Code, must be three letters !")};
    if (fields.carrier.size() != kAirlineCodeLength)
        return FieldFault{VerifiedField::Carrier, QStringLiteral("Invalid Airline Code, must be two letters !")};
    return std::nullopt;
}

bool VerifyWindowFields(RunContext& run)
{
    return directTrap(*run.scriptUI, Err::VerifyWindowFields, [&] {
        FrmPTA& form = ptaForm(run);
        // The texts must stand in the order of VerifiedFields' members. All four are strings, so a
        // swapped pair would still compile and be held to the wrong rules.
        const std::optional<FieldFault> fault =
            firstInvalidField({form.txtQueueingOfficeID->text(), form.txtIATANumber->text(), form.txtCityCode->text(),
                               form.txtCarrier->text()});
        if (!fault)
            return true;
        run.scriptUI->MsgBox(fault->message, MessageStyle::Information, kInvalidFieldTitle);
        QLineEdit* field = fieldOf(form, fault->field);
        // A disabled field cannot take the focus, so it goes to the first changeable one instead.
        if (field->isEnabled()) {
            field->setFocus();
            field->selectAll();
        } else if (QWidget* changeable = form.firstChangeableField()) {
            // The airline comes from the MCO document and cannot be edited here; the
            // agent is put back where the dialog starts, with nothing selected.
            changeable->setFocus();
            // Comes after setFocus because some fields select their whole text on getting the
            // focus.
            if (auto* line = qobject_cast<QLineEdit*>(changeable))
                line->deselect();
            else if (auto* text = qobject_cast<QPlainTextEdit*>(changeable)) {
                // textCursor() returns a copy, so clearing its selection shows in the field only
                // once the cursor is set back.
                QTextCursor cursor = text->textCursor();
                cursor.clearSelection();
                text->setTextCursor(cursor);
            }
        }
        return false;
    });
}
