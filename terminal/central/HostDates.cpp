#include "HostDates.h"

#include <QStringList>

bool isHostDate(const QString& text)
{
    static const QStringList months{
        QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    // Without a year, 29FEB may always be meant.
    static const int longest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (text.size() != 5 || !text.at(0).isDigit() || !text.at(1).isDigit())
        return false;
    const qsizetype month = months.indexOf(text.mid(2));
    const int day = text.left(2).toInt();
    return month >= 0 && day >= 1 && day <= longest[month];
}
