/*
 * Reads comma-separated numbers into a sorted set, which orders them and drops repeats, then
 * writes neighbouring numbers as runs.
 */
#include "host/ScriptUtil.h"

#include <set>

QString ScriptUtil::FormatAssociation(const QString& association)
{
    std::set<int> numbers;
    for (const QString& piece : association.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = piece.trimmed().toInt(&isNumber);
        // A text that already holds a run, such as "1-3", fails here too, so formatting twice
        // changes nothing.
        if (!isNumber || number < 1 || number > 999)
            return association;
        numbers.insert(number);
    }
    QStringList runs;
    for (auto it = numbers.begin(); it != numbers.end();) {
        const int first = *it;
        int last = first;
        // The inner loop moves the iterator past the whole run: "5,2,1,3" gives 1-3, then 5, so
        // "1-3,5".
        while (++it != numbers.end() && *it == last + 1)
            last = *it;
        runs.append(first == last ? QString::number(first)
                                  : QString::number(first) + QLatin1Char('-') + QString::number(last));
    }
    return runs.join(QLatin1Char(','));
}
