#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The host's date text: two-digit day, the English month abbreviation in capitals,
// optionally a two-digit year (15MAR, 15MAR07).
inline constexpr std::array<const char*, 12> kHostMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// 1 to 12 for a month abbreviation as the host writes it, 0 for anything else.
inline int hostMonthNumber(QStringView abbreviation)
{
    for (std::size_t i = 0; i < kHostMonths.size(); ++i)
        if (abbreviation == QLatin1String(kHostMonths[i]))
            return static_cast<int>(i) + 1;
    return 0;
}
