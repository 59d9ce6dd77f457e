/*
 * Finds digit runs that may be card numbers and rebuilds the text with those of card length
 * masked. The text between the matches is copied unchanged, so its length and layout stay the
 * same.
 */
#include "link/CardNumberMask.h"

#include <QRegularExpression>

namespace {

constexpr int kShortestCard = 13;
constexpr int kLongestCard = 19;
constexpr int kDigitsLeft = 4;

QString masked(const QString& number)
{
    int digits = 0;
    for (const QChar character : number)
        digits += character.isDigit() ? 1 : 0;
    // The grouped pattern can match 10 to 28 digits, so the length is decided here, without the
    // blanks.
    if (digits < kShortestCard || digits > kLongestCard)
        return number;
    QString result = number;
    int seen = 0;
    for (QChar& character : result) {
        if (!character.isDigit())
            continue;
        // Of 16 digits the first 12 become "X" and the last 4 stay.
        if (++seen <= digits - kDigitsLeft)
            character = QLatin1Char('X');
    }
    return result;
}

} // namespace

QString maskCardNumbers(const QString& text)
{
    // Bounded by anything but a digit, so a part of a longer number is never taken.
    static const QRegularExpression number(
        QStringLiteral("(?<![0-9])(?:[0-9]{4}(?: [0-9]{3,6}){2,4}|[0-9]{13,19})(?![0-9])"));
    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = number.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += masked(match.captured());
        copied = match.capturedEnd();
    }
    // Copies what follows the last match, or the whole text when nothing matched.
    result += QStringView(text).mid(copied);
    return result;
}
