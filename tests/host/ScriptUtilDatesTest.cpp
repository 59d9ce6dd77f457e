/*
 * Checks conversions between dates and the day-and-month form such as 16MAR, under a fixed today
 * and a chosen default locale. The fixture hands ScriptUtil a clock that reads its own date, so
 * year completion does not depend on the real day. Tests that switch the locale change it for the
 * whole process, and the fixture puts the former one back afterwards.
 */
#include "QtPrinters.h"

#include "host/ScriptUtil.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ScriptUtilDates : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(m_saved); }
    static void useLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }

    QDate today{2007, 3, 10};
    // The lambda reads today at each call, so a test can move the date after util has been built.
    ScriptUtil util{[this] { return today; }};

private:
    // A default-constructed QLocale copies the current default, so this captures it before a test
    // body can call useLocale.
    QLocale m_saved;
};

} // namespace

TEST_F(ScriptUtilDates, CompletionTakesTheYearOfTheNextOccurrenceCountingToday)
{
    // With today at 10 March 2007, 10MAR stays in 07 but 09MAR has passed and moves to 08. 29FEB
    // also gets 08, as 2007 has no such day, and a year already given is kept.
    const struct {
        const char* date;
        const char* completed;
    } cases[] = {
        {"15MAR", "15MAR07"}, {"10MAR", "10MAR07"}, {"09MAR", "09MAR08"},   {"31DEC", "31DEC07"},
        {"01JAN", "01JAN08"}, {"29FEB", "29FEB08"}, {"15MAR99", "15MAR99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.CompleteDate(QString::fromLatin1(c.date)), QString::fromLatin1(c.completed)) << c.date;
    // The leap day of 2008 is now past, so the search must skip three years to 2012.
    today = QDate(2008, 3, 1);
    EXPECT_EQ(util.CompleteDate(QStringLiteral("29FEB")), QStringLiteral("29FEB12"));
}

TEST_F(ScriptUtilDates, CompletionRefusesWhatIsNoHostDate)
{
    // Besides impossible days and months, lower case, a one-digit day and years of one or four
    // digits are refused.
    for (const char* bad : {"31APR", "15XYZ", "15mar", "1MAR", "15MAR7", "15MAR2007", "", "AAMAR"})
        EXPECT_THROW(util.CompleteDate(QString::fromLatin1(bad)), std::invalid_argument) << bad;
}

TEST_F(ScriptUtilDates, TheShortDateFormHasTheYearInFull)
{
    useLocale("en_US");
    EXPECT_EQ(ScriptUtil::ShortDateFormat(), QStringLiteral("M/d/yyyy"));
    useLocale("sv_SE");
    EXPECT_EQ(ScriptUtil::ShortDateFormat(), QStringLiteral("yyyy-MM-dd"));
    useLocale("bg_BG");
    // The two escaped bytes are the UTF-8 form of a Cyrillic letter, which the format keeps as
    // quoted literal text.
    EXPECT_EQ(ScriptUtil::ShortDateFormat(), QString::fromUtf8("d.MM.yyyy '\xD0\xB3'."));
}

TEST_F(ScriptUtilDates, AShortDateBecomesDayAndEnglishMonthInCapitals)
{
    useLocale("en_US");
    EXPECT_EQ(util.ToHostDate(QStringLiteral("3/16/2007")), QStringLiteral("16MAR"));
    EXPECT_EQ(util.ToHostDate(QStringLiteral("3/16/07")), QStringLiteral("16MAR"));
    EXPECT_EQ(util.ToHostDate(QStringLiteral("2/29/2000")), QStringLiteral("29FEB"));
    EXPECT_EQ(util.ToHostDate(QStringLiteral("12/1/2007")), QStringLiteral("01DEC"));
    EXPECT_THROW(util.ToHostDate(QStringLiteral("13/45/07")), std::invalid_argument);
    EXPECT_THROW(util.ToHostDate(QString()), std::invalid_argument);
    useLocale("sv_SE");
    EXPECT_EQ(util.ToHostDate(QStringLiteral("2007-03-16")), QStringLiteral("16MAR"));
    // This locale writes its digits in a non-Latin script, so the input is produced by QLocale
    // itself; the result must still use ASCII digits.
    useLocale("ff_Adlm_SN");
    EXPECT_EQ(util.ToHostDate(QLocale().toString(QDate(2008, 1, 1), ScriptUtil::ShortDateFormat())),
              QStringLiteral("01JAN"));
}
