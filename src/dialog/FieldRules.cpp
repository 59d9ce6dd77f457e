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
    if (rule == KeyRule::IATANumber)
        return isAsciiDigit(typed) ? std::optional<QChar>(typed) : std::nullopt;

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

bool isNavigationCharacter(QChar typed)
{
    // Tab, Enter, Esc and Delete never reach a field's character filter.
    return typed == u'\t' || typed == u'\r' || typed == u'\n' || typed == QChar(27)
           || typed == QChar(127);
}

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
    return {officeText.size() == 9, true, QStringLiteral("80")};
}

bool okMayBePressed(const RequiredFields& fields)
{
    const bool filled = !fields.mcoNumber.isEmpty() && !fields.carrier.isEmpty()
                        && !fields.cityCode.isEmpty() && !fields.ptaRemark.isEmpty()
                        && !fields.pwctRemark.isEmpty() && !fields.commission.isEmpty()
                        && !fields.formOfPayment.isEmpty() && !fields.iataNumber.isEmpty();
    return filled && (fields.office.isEmpty() || !fields.queue.isEmpty());
}
