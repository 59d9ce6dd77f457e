/*
 * Converts between amount texts and numbers for the fare code, with every failure shown as an
 * exception or an empty optional. Reading of host texts goes through the C locale, so "." is the
 * point whatever the user's settings; only plainNumberText for doubles and localeNumberValue
 * consult the user's locale. The lenient reader takes a number from the front of a text, while the
 * optional-returning readers demand that the whole text be one. The functions share no state and
 * can be called in any order.
 */
#include "fare/NumberForms.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace NumberForms {

namespace {

// QChar::isDigit would also accept the digits of other scripts, which must not pass as host
// digits.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

} // namespace

QString plainNumberText(double value)
{
    if (!std::isfinite(value))
        throw std::domain_error("amount is not a finite number");
    // Catches negative zero as well, which would otherwise be written as "-0".
    if (value == 0)
        return QStringLiteral("0");

    // Fifteen significant digits, rounded once, then laid out without an exponent.
    char buffer[40];
    // One digit before the point and 14 after it make the fifteen. Binary noise falls away here:
    // 0.1 + 0.2 comes out as 0.3. The longest such text is well under 40 characters, so the result
    // needs no error check.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, written.ptr);
    const bool negative = scientific.front() == '-';
    const std::size_t mark = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < mark; ++i)
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    const int exponent = std::stoi(scientific.substr(mark + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string whole;
    std::string fraction;
    // 1234.5 has the digits 12345 and exponent 3, so four digits are whole and 5 is the fraction.
    // 1200 has the digits 12 and is padded with two zeros.
    if (exponent >= 0) {
        const std::size_t wholeLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeLength) {
            whole = digits + std::string(wholeLength - digits.size(), '0');
        } else {
            whole = digits.substr(0, wholeLength);
            fraction = digits.substr(wholeLength);
        }
    } else {
        // 0.05 has the digit 5 and exponent -2, so one zero goes in front of it to make the
        // fraction 05.
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }

    QString text = QString::fromLatin1(negative ? "-" : "") + QString::fromLatin1(whole);
    if (!fraction.empty())
        text += QLocale().decimalPoint() + QString::fromLatin1(fraction);
    return text;
}

QString plainNumberText(qint64 value)
{
    return QString::number(value);
}

double leadingNumberValue(QStringView text)
{
    QString number;
    bool seenPoint = false;
    for (const QChar c : text) {
        // "12 500.50YQ" is therefore read as 12500.5. A minus sign is not skipped but ends the
        // reading, so "-5" gives 0.
        if (isBlank(c))
            continue;
        if (isAsciiDigit(c)) {
            number.append(c);
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            number.append(c);
        } else {
            break;
        }
    }
    // A lone point has no digits and would fail the conversion below, so it counts as no number.
    if (number.isEmpty() || number == QLatin1String("."))
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        throw std::overflow_error("amount has too many digits");
    return value;
}

qint32 wholeUnits(double value)
{
    double rounded = std::floor(value);
    const double rest = value - rounded;
    // 12.5 stays 12 because 12 is even, and 13.5 becomes 14. Since floor goes downwards, -2.5
    // starts from -3, which is odd, and is raised to -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2) != 0))
        rounded += 1;
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw std::overflow_error("whole amount out of range");
    return static_cast<qint32>(rounded);
}

qint32 wholeSum(qint64 first, qint64 second)
{
    // Added in 64 bits, so two 32-bit amounts cannot wrap before the range is checked.
    const qint64 sum = first + second;
    if (sum < std::numeric_limits<qint32>::min() || sum > std::numeric_limits<qint32>::max())
        throw std::overflow_error("sum of whole amounts out of range");
    return static_cast<qint32>(sum);
}

qint16 wholeNumber16(QStringView text)
{
    const QStringView digits = text.trimmed();
    const qsizetype first = digits.startsWith(u'-') ? 1 : 0;
    // A lone "-" and a leading "+" are refused here. Only digits get past this point, so a failure
    // of toInt below can only mean a number too large.
    if (digits.size() == first || !std::all_of(digits.begin() + first, digits.end(), isAsciiDigit))
        throw std::invalid_argument("not a whole number: " + text.toString().toStdString());
    bool fits = false;
    const int value = digits.toInt(&fits);
    if (!fits || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw std::overflow_error("a whole number outside the 16-bit range: " + text.toString().toStdString());
    return static_cast<qint16>(value);
}

qsizetype amountRunLength(QStringView text)
{
    qsizetype length = 0;
    // Several points all count as part of the run, and a blank ends it, unlike in
    // leadingNumberValue.
    while (length < text.size() && (isAsciiDigit(text[length]) || text[length] == u'.'))
        ++length;
    return length;
}

std::optional<double> hostNumberValue(QStringView text)
{
    const QStringView number = text.trimmed();
    const QStringView unsigned_ = number.startsWith(u'-') ? number.mid(1) : number;
    const qsizetype digits = std::count_if(unsigned_.begin(), unsigned_.end(), isAsciiDigit);
    const qsizetype points = unsigned_.count(u'.');
    if (digits == 0 || points > 1 || digits + points != unsigned_.size())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> localeNumberValue(const QString& text)
{
    QLocale locale;
    // Without this, a locale that groups with "." would read 1.234 as 1234. The option is set on
    // this copy only.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace NumberForms
