/*
 * Converts between the host's date text and the user's short dates. CompleteDate adds a missing
 * year by trying the years from today() onwards, and ToHostDate goes the other way and drops the
 * year. ToHostDate reads its text with the widened form from ShortDateFormat first, then with the
 * locale's own, and repeats both on ASCII digits if neither fits. The locale is the application's
 * default one, while today() may come from the clock given to the constructor.
 */
#include "host/ScriptUtil.h"
#include "link/HostDateText.h"

#include <QLocale>

#include <stdexcept>

namespace {

bool twoDigitsAt(const QString& text, qsizetype from)
{
    // The size test comes first, so a text that ends early is answered with false and not read
    // past its end.
    const auto digit = [&](qsizetype i) { return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; };
    return digit(from) && digit(from + 1);
}

// Qt cannot read back the digits of some scripts outside the basic plane (Adlam,
// Chakma); written as ASCII digits the same date reads in any locale.
QString withAsciiDigits(const QString& text, const QLocale& locale)
{
    const char32_t zero = locale.zeroDigit().toUcs4().value(0);
    QString ascii;
    for (const char32_t c : text.toUcs4()) {
        // The ten digits of a script follow its zero without a gap, so the distance from zero is
        // the digit's value; other characters are kept.
        if (c >= zero && c <= zero + 9)
            ascii.append(QChar(u'0' + static_cast<char16_t>(c - zero)));
        else
            ascii.append(QString::fromUcs4(&c, 1));
    }
    return ascii;
}

} // namespace

QDate ScriptUtil::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

QString ScriptUtil::CompleteDate(const QString& hostDate) const
{
    // The month sits behind the two day digits: "15MAR" gives "MAR". A text too short for that
    // yields no month and is refused.
    const int month = hostMonthNumber(QStringView(hostDate).mid(2, 3));
    if (month == 0 || !twoDigitsAt(hostDate, 0))
        throw std::invalid_argument("not a host date");
    if (hostDate.size() == 7 && twoDigitsAt(hostDate, 5))
        return hostDate;
    if (hostDate.size() != 5)
        throw std::invalid_argument("not a host date");

    const int day = hostDate.left(2).toInt();
    // Asked once, so every year tried is compared with the same day even when midnight passes.
    const QDate from = today();
    // Eight years reach the next 29 February from any day.
    for (int year = from.year(); year <= from.year() + 8; ++year) {
        // On 1 March 2096 the text 29FEB is invalid in each year up to 2103, as 2100 is no leap
        // year, and is found in 2104, the last year tried.
        const QDate date(year, month, day);
        // On 16 March 2025 the text 15MAR is already past in 2025, so 2026 is taken and the result
        // is 15MAR26.
        if (date.isValid() && date >= from)
            return hostDate + QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
    }
    // Reached by a day such as 31APR, which is valid in none of the years.
    throw std::invalid_argument("the day does not exist in its month");
}

QString ScriptUtil::ToHostDate(const QString& shortDate) const
{
    const QLocale locale;
    const QString formats[] = {ShortDateFormat(), locale.dateFormat(QLocale::ShortFormat)};
    QDate date;
    // The first form that fits wins; once the date is valid, the remaining forms and the second
    // loop are passed over.
    for (const QString& format : formats)
        if (!date.isValid())
            date = locale.toDate(shortDate, format);
    for (const QString& format : formats)
        if (!date.isValid())
            date = QLocale::c().toDate(withAsciiDigits(shortDate, locale), format);
    if (!date.isValid())
        throw std::invalid_argument("not a short date");
    return QStringLiteral("%1%2")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kHostMonths[static_cast<std::size_t>(date.month() - 1)]));
}

QString ScriptUtil::ShortDateFormat()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    QString widened;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // A doubled quote, which stands for a literal one, flips the state twice and so leaves it
        // as it was.
        if (c == u'\'') {
            quoted = !quoted;
            widened.append(c);
            ++i;
            continue;
        }
        if (quoted || c != u'y') {
            widened.append(c);
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < format.size() && format.at(i + run) == u'y')
            ++run;
        // Only a run of exactly two is widened: "dd.MM.yy" becomes "dd.MM.yyyy", while "yyyy" and
        // a quoted y stay as they are.
        widened.append(run == 2 ? QStringLiteral("yyyy") : QString(run, u'y'));
        i += run;
    }
    return widened;
}
