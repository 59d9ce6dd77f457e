/*
 * Pins down the conversions between numbers and text that fare calculations rest on: writing a
 * number with the user's decimal symbol, reading the host's numbers, and rounding to whole units.
 * The host's form has a point and ASCII digits under any locale, so only the writing side depends
 * on the user's settings. Failures are standard C++ exceptions here, not script errors.
 */
#include "FareRun.h"

#include "fare/NumberForms.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

using namespace NumberForms;

namespace {

// Expected texts are written with "."; the plain number text carries the user's symbol.
QString withUserSymbol(const char* text)
{
    // Asks the default locale at the time of the call, which the fixture has set from the test's
    // parameter.
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

using NumberFormsUnderLocale = FareRun;

TEST_P(NumberFormsUnderLocale, PlainNumberTextHasFifteenDigitsNoTrailingZerosAndTheUserSymbol)
{
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0.3.
    // Longer whole numbers are rounded and filled up with zeros, never written with an exponent,
    // and negative zero loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {2468, "2468"},
        {298.5, "298.5"},
        {1.1 * 2, "2.2"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {5000.0 / 3 + 33, "1699.66666666667"},
        {-1234.5, "-1234.5"},
        {1e15, "1000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {0.00001, "0.00001"},
        {0.000123456789012345678, "0.000123456789012346"},
        {2147483648.0 * 3, "6442450944"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainNumberText(c.value), withUserSymbol(c.text)) << c.text;
    EXPECT_EQ(plainNumberText(qint64{-2147483648LL}), QStringLiteral("-2147483648"));
}

TEST_P(NumberFormsUnderLocale, PlainNumberTextOfANonFiniteValueFails)
{
    EXPECT_THROW(plainNumberText(std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(plainNumberText(std::nan("")), std::domain_error);
}

TEST_P(NumberFormsUnderLocale, LeadingNumberValueReadsThePointOnlyAndStopsAtAnythingElse)
{
    // Blanks, tabs and line breaks are skipped even between digits, so "1 2 3" is 123. A sign, a
    // comma, a letter or a second point ends the number, and with no digit read the value is 0,
    // not a failure.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"100YQ", 100},
        {"4.5ORD3", 4.5},
        {"12.50", 12.5},
        {"1 2 3", 123},
        {" 12", 12},
        {"1\t2\n3", 123},
        {"12.5.3", 12.5},
        {".5", 0.5},
        {"5.", 5},
        {"1,5", 1},
        {"12E3", 12},
        {"", 0},
        {"YQ", 0},
        {".", 0},
        {"-5", 0},
        {"+5", 0},
        {"\xEF\xBC\x91\xEF\xBC\x92", 0}, // fullwidth digits
        {"\xD9\xA1\xD9\xA2", 0},         // Arabic-Indic digits
        {"12\xC2\xA0"
         "3",
         12}, // a no-break space is not a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumberValue(QString::fromUtf8(c.text)), c.value) << c.text;
    // Length alone is no problem: leading zeros add nothing, while 400 nines exceed what a double
    // can hold.
    EXPECT_EQ(leadingNumberValue(QString(400, u'0') + QStringLiteral("7")), 7);
    EXPECT_THROW(leadingNumberValue(QString(400, u'9')), std::overflow_error);
}

// An amount a display gives on its own is read whole or not at all.
TEST_P(NumberFormsUnderLocale, HostNumberValueReadsOnlyAWholeNumberInTheHostsForm)
{
    // Only outer blanks are tolerated and a minus is accepted, but a plus, grouping or any letter
    // refuses the whole text. So "150XP" gives no value here, though leadingNumberValue would read
    // 150 from it.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"150", 150},
        {"150.50", 150.5},
        {" 150.5 ", 150.5},
        {".5", 0.5},
        {"5.", 5},
        {"-100", -100},
        {"1,234.50", std::nullopt},
        {"1 234.50", std::nullopt},
        {"1234,50", std::nullopt},
        {"150XP", std::nullopt},
        {"SEK150", std::nullopt},
        {"12.5.3", std::nullopt},
        {"1e3", std::nullopt},
        {"+5", std::nullopt},
        {"NONE", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"\xEF\xBC\x91\xEF\xBC\x92", std::nullopt}, // fullwidth digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostNumberValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberFormsUnderLocale, PTA_FARE_LOCALES);

TEST(WholeUnits, RoundsHalvesToEvenWithinTheSigned32BitRange)
{
    // A half goes to the even neighbour: 120.5 to 120, 121.5 to 122. The value just below 0.5 must
    // give 0, which adding 0.5 and cutting off would get wrong. The range is checked after
    // rounding, so -2147483648.5 still fits.
    const struct {
        double value;
        qint32 whole;
    } cases[] = {
        {120.5, 120},
        {121.5, 122},
        {-120.5, -120},
        {-121.5, -122},
        {1100.5, 1100},
        {500.5, 500},
        {0.49999999999999994, 0},
        {2.5000000001, 3},
        {2147483647.0, 2147483647},
        {-2147483648.5, std::numeric_limits<qint32>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeUnits(c.value), c.whole) << c.value;
    // 2147483647.5 rounds to the even 2147483648, one too many. Infinity and NaN are reported as
    // overflow too.
    for (const double outside :
         {2147483647.5, -2147483649.0, 1e300, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(wholeUnits(outside), std::overflow_error) << outside;
}

TEST(WholeUnits, ASumOutsideTheRangeFails)
{
    // Reaches the upper limit exactly, which must still be accepted.
    EXPECT_EQ(wholeSum(2147483000, 647), 2147483647);
    EXPECT_THROW(wholeSum(2147483647, 1), std::overflow_error);
    EXPECT_THROW(wholeSum(-2147483648LL, -1), std::overflow_error);
}

TEST(WholeNumber16, ReadsTheHostsDigitsAndRefusesAnythingElse)
{
    // Outer blanks and leading zeros are allowed, and both ends of the 16-bit range can be read.
    const struct {
        const char* text;
        qint16 value;
    } read[] = {{"0", 0}, {"7", 7}, {" 12 ", 12}, {"-3", -3}, {"32767", 32767}, {"-32768", -32768}, {"007", 7}};
    for (const auto& c : read)
        EXPECT_EQ(wholeNumber16(QString::fromLatin1(c.text)), c.value) << c.text;
    for (const char* text : {"", " ", "-", "1.5", "1,5", "+1", "1 2", "X1", "1e2", "١"})
        EXPECT_THROW(wholeNumber16(QString::fromUtf8(text)), std::invalid_argument) << text;
    // Well-formed numbers that do not fit fail differently from text that is no whole number, so a
    // caller can tell the two apart.
    for (const char* text : {"32768", "-32769", "99999999999"})
        EXPECT_THROW(wholeNumber16(QString::fromLatin1(text)), std::overflow_error) << text;
}
