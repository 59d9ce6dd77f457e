#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The only place where amounts turn into numbers and back. The host always writes "."
// as decimal point; the user's locale decides only the decimal symbol of the plain
// number text and of the locale reading, never the digits or the sign, because what
// is written here goes back to the host.
namespace NumberForms {

// Decimal form with up to 15 significant digits, no thousands separators, no trailing
// zeros, no decimal symbol for a whole value, "-" when negative, and the user's
// decimal symbol. Fails (std::domain_error) for a value that is not finite.
QString plainNumberText(double value);
// A whole number as its digits, "-" when negative.
QString plainNumberText(qint64 value);

// The number at the start of the text with "." as decimal point; blanks, tabs and
// line feeds inside it are skipped and reading stops at the first other character
// (a second "." included). A text that does not start with a number is 0. Fails
// (std::overflow_error) only when the digits are too many for a double.
double leadingNumberValue(QStringView text);

// To the nearest integer, halves to the even neighbour. Fails (std::overflow_error)
// outside the signed 32-bit range.
qint32 wholeUnits(double value);
// The sum of two whole amounts, which must stay in the signed 32-bit range.
qint32 wholeSum(qint64 first, qint64 second);

// A count or number the host writes as whole digits, "-" in front when negative,
// blanks around it allowed. Fails (std::invalid_argument) for any other text, the
// empty one included, and (std::overflow_error) outside the signed 16-bit range.
qint16 wholeNumber16(QStringView text);

// How many characters at the start of the text are decimal digits or "."; the
// amount's run in a prefixed amount text, after which its code begins.
qsizetype amountRunLength(QStringView text);

// An amount that a host display gives on its own (a fee, a list's amount), read only
// when it is wholly a number in the host's form: digits with at most one "." among or
// after them, "-" in front when negative, blanks around it allowed. Nothing for any
// other text: a thousands separator, a code after it, the empty text. Never a leading
// part of it, which would make "1,234.50" a fee of 1.
std::optional<double> hostNumberValue(QStringView text);

// A number written with the user's decimal symbol and nothing else, read by the
// user's locale; nothing when it is not such a number.
std::optional<double> localeNumberValue(const QString& text);

} // namespace NumberForms
