/*
 * Checks that AddDay turns a day such as 15MAR or 15MAR07 into the following day, written without
 * a year. The fixture replaces the run's clock with a fixed date, because a day without a year is
 * completed from today. One more test, outside the fixture, repeats a few days under each locale
 * Qt knows.
 */
#include "FareRun.h"

#include "fare/DateArithmetic.h"
#include "host/ScriptUI.h"

class DateArithmetic : public FareRun {
protected:
    void SetUp() override
    {
        FareRun::SetUp();
        // Reads m_today at each call, so setToday also takes effect after set-up.
        harness.today = [this] { return m_today; };
    }
    void setToday(QDate date) { m_today = date; }

private:
    QDate m_today{2007, 3, 10};
};

TEST_P(DateArithmetic, TheDayAfterRollsOverMonthsYearsAndLeapDays)
{
    // Seen from 10 March 2007, 28FEB without a year has passed and means 2008, a leap year, hence
    // 29FEB. With year 07 the same day gives 01MAR.
    const struct {
        const char* date;
        const char* next;
    } cases[] = {
        {"15MAR", "16MAR"},   {"15MAR07", "16MAR"}, {"31JAN07", "01FEB"}, {"30APR07", "01MAY"}, {"28FEB08", "29FEB"},
        {"29FEB08", "01MAR"}, {"28FEB07", "01MAR"}, {"31DEC07", "01JAN"}, {"28FEB00", "29FEB"}, {"29FEB00", "01MAR"},
        {"31DEC99", "01JAN"}, {"09MAR", "10MAR"},   {"28FEB", "29FEB"},   {"29FEB", "01MAR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddDay(run, QString::fromUtf8(c.date)), QString::fromUtf8(c.next)) << c.date;
}

TEST_P(DateArithmetic, TheYearIsCompletedCountingToday)
{
    // Today itself still counts as this year's date. Were it skipped, 28FEB would move on to 2008
    // here and give 29FEB, and the second case would move on to 2009 and give 01MAR.
    setToday(QDate(2007, 2, 28));
    EXPECT_EQ(AddDay(run, QStringLiteral("28FEB")), QStringLiteral("01MAR"));
    setToday(QDate(2008, 2, 28));
    EXPECT_EQ(AddDay(run, QStringLiteral("28FEB")), QStringLiteral("29FEB"));
}

TEST_P(DateArithmetic, ADayThatIsNoDateIsErrorTwentySeven)
{
    // Besides impossible days, the form is strict: capital English months, two-digit days, no year
    // or two digits of it, and ASCII digits.
    const char* bad[] = {"31APR07", "29FEB07", "31APR",  "00MAR07", "32JAN07",   "15XYZ07",
                         "15mar07", "",        "15MAR7", "1 MAR07", "15MAR2007", "\xD9\xA1\xD9\xA5MAR07"};
    for (const char* date : bad) {
        TestRun fresh;
        RunContext& other = prepare(fresh.make());
        EXPECT_THROW(AddDay(other, QString::fromUtf8(date)), ScriptError) << date;
        EXPECT_EQ(other.scriptUI->ErrorNumber(), Err::AddDay.number()) << date;
        EXPECT_EQ(other.scriptUI->ErrorText(), QStringLiteral("Error adding day!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DateArithmetic, PTA_FARE_LOCALES);

TEST(DateArithmeticUnderEveryLocale, TheDayAfterKeepsItsCenturyAndDigits)
{
    const QLocale saved;
    TestRun harness;
    RunContext& run = harness.make();
    CreateScriptUI(run);
    harness.today = [] { return QDate(2007, 3, 10); };
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        const std::string name = locale.name().toStdString();
        // Only 2000 has a 29 February, 1900 does not, so this result shows which century 00 is
        // taken for.
        EXPECT_EQ(AddDay(run, QStringLiteral("28FEB00")), QStringLiteral("29FEB")) << name;
        EXPECT_EQ(AddDay(run, QStringLiteral("31DEC99")), QStringLiteral("01JAN")) << name;
        EXPECT_EQ(AddDay(run, QStringLiteral("15MAR")), QStringLiteral("16MAR")) << name;
    }
    QLocale::setDefault(saved);
}
