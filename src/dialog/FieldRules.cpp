/*
 * Holds the PTA dialog's input decisions as functions of plain values, without touching a widget.
 * The dialog passes in a typed character or a field's text and applies the answer itself: it
 * enters or refuses the character, colours the field, or sets the queue field. Whether OK may be
 * pressed follows from the search for the first empty required field, so the button and the note
 * naming that field rest on one table.
 */
#include "dialog/FieldRules.h"

namespace {

constexpr char16_t kBackspace = 8;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

} // namespace

std::optional<QChar> acceptedCharacter(KeyRule rule, QChar typed)
{
    if (typed == kBackspace)
        return typed;
    // Digits have no case, so this rule is settled before the upper-casing; its case in the switch
    // below only completes the list.
    if (rule == KeyRule::IATANumber)
        return isAsciiDigit(typed) ? std::optional<QChar>(typed) : std::nullopt;

    // The rules test the capital and the capital is what gets entered: a typed "c" passes the
    // queue rule as "C".
    const QChar upper = typed.toUpper();
    bool accepted = false;
    switch (rule) {
    case KeyRule::AnyUpperCase:
        accepted = true;
        break;
    case KeyRule::QueueCategory:
        accepted = isAsciiDigit(upper) || upper == u'C' || upper == u'D';
        break;
    case KeyRule::CityCode:
        accepted = isAsciiCapital(upper);
        break;
    case KeyRule::Commission:
        accepted = isAsciiDigit(upper) || upper == u'A';
        break;
    case KeyRule::IATANumber:
        break;
    }
    return accepted ? std::optional<QChar>(upper) : std::nullopt;
}

CharacterRule characterRuleOf(KeyRule rule)
{
    // The rule is captured by value, so the function stays valid after this call returns.
    return [rule](QChar typed) { return acceptedCharacter(rule, typed); };
}

// Looks at the length alone. A city code "AR" is still to fill here, while firstEmptyRequiredField
// counts it as filled.
bool stillToFill(RequiredRule rule, const QString& text)
{
    switch (rule) {
    case RequiredRule::NotEmpty:
        return text.isEmpty();
    case RequiredRule::ThreeCharacters:
        return text.size() < 3;
    case RequiredRule::EightCharacters:
        return text.size() < 8;
    }
    return true;
}

OfficeChange officeChanged(const QString& officeText)
{
    if (officeText.isEmpty())
        return {false, false, QString()};
    // Each change that leaves some office text puts the queue back to "80", replacing what stood
    // there; only a nine-character office asks for the OK update.
    return {officeText.size() == 9, true, QStringLiteral("80")};
}

std::optional<RequiredField> firstEmptyRequiredField(const RequiredFields& fields)
{
    // The order of the rows decides which field is named first. With no office an empty queue is
    // not missing.
    const std::pair<RequiredField, bool> empty[] = {
        {RequiredField::PTARemark, fields.ptaRemark.isEmpty()},
        {RequiredField::PWCTRemark, fields.pwctRemark.isEmpty()},
        {RequiredField::Queue, !fields.office.isEmpty() && fields.queue.isEmpty()},
        {RequiredField::MCONumber, fields.mcoNumber.isEmpty()},
        {RequiredField::Carrier, fields.carrier.isEmpty()},
        {RequiredField::CityCode, fields.cityCode.isEmpty()},
        {RequiredField::Commission, fields.commission.isEmpty()},
        {RequiredField::IATANumber, fields.iataNumber.isEmpty()},
        {RequiredField::FormOfPayment, fields.formOfPayment.isEmpty()},
    };
    for (const auto& [field, isEmpty] : empty)
        if (isEmpty)
            return field;
    return std::nullopt;
}

bool okMayBePressed(const RequiredFields& fields)
{
    return !firstEmptyRequiredField(fields).has_value();
}
