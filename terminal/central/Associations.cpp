/*
 * Turns an association text into the numbers it names, in written order, and gives up on the whole
 * text at the first malformed or repeated part.
 */
#include "Associations.h"

#include <QRegularExpression>

std::optional<QList<int>> parseAssociation(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,+]"));
    // Three digits at most keep toInt from overflowing and a run short.
    static const QRegularExpression piece(QStringLiteral("^([0-9]{1,3})(?:-([0-9]{1,3}))?$"));
    QList<int> numbers;
    // An empty text splits into one empty part, which fails the pattern; "1-3,5" gives 1, 2, 3, 5.
    for (const QString& part : text.split(separators)) {
        const QRegularExpressionMatch match = piece.match(part.trimmed());
        if (!match.hasMatch())
            return std::nullopt;
        const int first = match.captured(1).toInt();
        const int last = match.hasCaptured(2) ? match.captured(2).toInt() : first;
        if (first < 1 || last < first)
            return std::nullopt;
        for (int n = first; n <= last; ++n) {
            // Each number once: "3,3" or "1-3,2" is no association a host takes.
            if (numbers.contains(n))
                return std::nullopt;
            numbers.append(n);
        }
    }
    return numbers;
}
