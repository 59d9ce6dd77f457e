/*
 * Accepts a date only when its month is known and its day exists in that month: "31APR" fails, as
 * April has 30 days.
 */
#include "HostDates.h"

#include "link/HostDateText.h"

bool isHostDate(const QString& text)
{
    // Without a year, 29FEB may always be meant.
    static const int longest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (text.size() != 5 || !text.at(0).isDigit() || !text.at(1).isDigit())
        return false;
    const int month = hostMonthNumber(QStringView(text).mid(2));
    const int day = text.left(2).toInt();
    return month >= 1 && day >= 1 && day <= longest[month - 1];
}
