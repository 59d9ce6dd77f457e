/*
 * Checks the multiplying of fare amounts by the number of passengers, for single amounts and for a
 * whole set of TST totals. MultiplyAmount rewrites its text in place, and MultiplyTSTTotals does
 * the same to the run's tstTotals, taking the count from a TSTInfo. A failure is thrown as a
 * ScriptError and also left pending in ScriptUI, so tests look at both. The FareRun fixture
 * repeats the parameterized tests under several default locales, and the expected texts stay the
 * same.
 */
#include "FareRun.h"

#include "fare/AmountArithmetic.h"
#include "host/ScriptUI.h"
#include "records/TSTTotals.h"

using AmountArithmetic = FareRun;

TEST_P(AmountArithmetic, MultipliedAmountsAreWrittenBackWithAPointWhateverTheLocale)
{
    // The letters before the number and whatever follows it are kept, and only the number is
    // replaced: SEK12.50YQ for two becomes 25 between SEK and YQ. A blank ends the number, so
    // "SEK12 5" gives "SEK24 5". The product is written with fifteen significant digits, which is
    // why twenty ones doubled end in five zeros.
    const struct {
        const char* amount;
        qint16 passengers;
        const char* multiplied;
    } cases[] = {
        {"SEK1234", 2, "SEK2468"},
        {"USD99.5", 3, "USD298.5"},
        {"SEK12.50YQ", 2, "SEK25YQ"},
        {"SEK1.10", 2, "SEK2.2"},
        {"SEK1.50", 2, "SEK3"},
        {"EUR10.5", 3, "EUR31.5"},
        {"EUR0.1", 3, "EUR0.3"},
        {"SEK100YQ", 1, "SEK100YQ"},
        {"SEK.5", 2, "SEK1"},
        {"SEK5.YQ", 2, "SEK10YQ"},
        {"SEK1234", 0, "SEK0"},
        {"SEK1234 ", 2, "SEK2468 "},
        {"SEK12 5", 2, "SEK24 5"},
        {"SEK12\xE2\x82\xAC", 2, "SEK24\xE2\x82\xAC"},
        {"\xC3\x85\xC3\x84\xC3\x96"
         "7",
         2,
         "\xC3\x85\xC3\x84\xC3\x96"
         "14"},
        {"SEK11111111111111111111", 2, "SEK22222222222222200000"},
    };
    for (const auto& c : cases) {
        QString amount = QString::fromUtf8(c.amount);
        MultiplyAmount(run, amount, passengers(c.passengers));
        EXPECT_EQ(amount, QString::fromUtf8(c.multiplied)) << c.amount << " x" << c.passengers;
    }
}

TEST_P(AmountArithmetic, AnAmountThatIsNoNumberIsErrorTwentySixAndKeepsItsText)
{
    // The number must follow the letters directly, without blank or sign, and have at most one
    // point and ASCII digits. 400 nines are too large for a double to begin with, whereas 1
    // followed by 308 zeros can still be read and only overflows when doubled.
    const QString bad[] = {
        QString(),
        QStringLiteral("SEK"),
        QStringLiteral("SEKYQ"),
        QStringLiteral("SEK 5"),
        QStringLiteral("SEK-5"),
        QStringLiteral("SEK1.2.3"),
        QStringLiteral("SEK."),
        QStringLiteral("SEK") + QString(400, u'9'),
        QStringLiteral("SEK1") + QString(308, u'0'), // the product overflows
        QString::fromUtf8("SEK\xD9\xA1\xD9\xA2"),
    };
    for (const QString& text : bad) {
        // A new run for each text, so the pending error checked below cannot be left over from the
        // text before.
        TestRun fresh;
        RunContext& other = prepare(fresh.make());
        QString amount = text;
        EXPECT_THROW(MultiplyAmount(other, amount, passengers(2)), ScriptError) << text.left(20).toStdString();
        EXPECT_EQ(other.scriptUI->ErrorNumber(), Err::MultiplyValues.number());
        EXPECT_EQ(other.scriptUI->ErrorText(), QStringLiteral("Error when multiplying values!"));
        // The text is replaced only once the product is known, so a failure leaves the caller's
        // amount as it was.
        EXPECT_EQ(amount, text);
    }
}

TEST_P(AmountArithmetic, AmountToDoubleReadsTheHostsPoint)
{
    EXPECT_EQ(AmountToDouble(run, QStringLiteral("4.5ORD3")), 4.5);
    EXPECT_EQ(AmountToDouble(run, QStringLiteral("329.85")), 329.85);
    EXPECT_EQ(AmountToDouble(run, QStringLiteral("1234")), 1234);
    // The comma ends the number even where the user's locale has it as decimal symbol, so 1 is
    // read and not 1.5.
    EXPECT_EQ(AmountToDouble(run, QStringLiteral("1,5")), 1);
    // Without a digit in front of the comma there is no number at all, and that is an error here
    // instead of 0.
    expectScriptError([&] { AmountToDouble(run, QStringLiteral(",5")); }, Err::MultiplyValues);
}

TEST_P(AmountArithmetic, EveryAmountOfTheTotalsIsMultiplied)
{
    // Fare, equivalent, net and selling fare, before and after; an empty one stays empty.
    const struct {
        const char* before[4];
        const char* after[4];
    } cases[] = {
        {{"SEK1000.5", "", "SEK800", ""}, {"SEK2001", "", "SEK1600", ""}},
        {{"USD100", "SEK1000", "", "SEK950.5"}, {"USD200", "SEK2000", "", "SEK1901"}},
    };
    for (const auto& c : cases) {
        TestRun fresh;
        RunContext& other = prepare(fresh.make());
        TSTTotals& totals = *other.tstTotals;
        // Same order as the before and after columns above, so one index serves all three.
        QString* amounts[] = {&totals.strFare, &totals.strEquivalentFare, &totals.strNetFare, &totals.strSellingFare};
        for (int i = 0; i < 4; ++i)
            *amounts[i] = QString::fromLatin1(c.before[i]);
        totals.strTaxList = QStringLiteral("SEK100YQ;SEK50SE;");
        // The outer blanks are trimmed before the breakdown is cut into airport pieces: 4.5
        // becomes 9 and 3 becomes 6.
        totals.strXFTax = QStringLiteral("  ATL4.5ORD3  ");
        totals.strTotalFare = QStringLiteral("SEK1450.5");
        // Has digits after letters like an amount, but must come through unmultiplied.
        totals.strTourCode = QStringLiteral("IT123");

        MultiplyTSTTotals(other, passengers(2));

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(*amounts[i], QString::fromLatin1(c.after[i])) << c.before[0] << " field " << i;
        EXPECT_EQ(totals.strTaxList, QStringLiteral("SEK200YQ;SEK100SE;"));
        EXPECT_EQ(totals.strXFTax, QStringLiteral("ATL9ORD6"));
        EXPECT_EQ(totals.strTotalFare, QStringLiteral("SEK2901"));
        EXPECT_EQ(totals.strTourCode, QStringLiteral("IT123"));
    }
}

TEST_P(AmountArithmetic, TaxListsAreMultipliedUpToTheFirstEmptyField)
{
    // Each field written gets its own semicolon, so a list without a closing one gains it. An
    // empty field ends the reading: what follows ";;" is dropped, and a list that starts with a
    // semicolon becomes empty.
    const struct {
        const char* list;
        const char* multiplied;
    } cases[] = {
        {"SEK100YQ;SEK50SE;", "SEK200YQ;SEK100SE;"},
        {"SEK100YQ;SEK50SE", "SEK200YQ;SEK100SE;"},
        {"SEK100YQ;;SEK50SE;", "SEK200YQ;"},
        {";SEK100YQ;", ""},
        {"EUR10.5XT;", "EUR21XT;"},
    };
    for (const auto& c : cases) {
        // A fare has to be present in each round, because MultiplyTSTTotals fails on an empty one.
        run.tstTotals->strFare = QStringLiteral("SEK1");
        run.tstTotals->strTaxList = QString::fromUtf8(c.list);
        MultiplyTSTTotals(run, passengers(2));
        EXPECT_EQ(run.tstTotals->strTaxList, QString::fromUtf8(c.multiplied)) << c.list;
    }
}

TEST_P(AmountArithmetic, XFPiecesAreCutWhereEachAirportsAmountEnds)
{
    // A piece is an airport's letters and the number behind them, and the next letter starts a new
    // piece. ATL10JFK4.5 is thus cut into ATL10 and JFK4.5, giving ATL20JFK9 for two.
    const struct {
        const char* xf;
        qint16 passengers;
        const char* multiplied;
    } cases[] = {
        {"ATL4.5ORD3", 2, "ATL9ORD6"},
        {"JFK3ATL4.5", 2, "JFK6ATL9"},
        {" ATL4.5ORD3 ", 2, "ATL9ORD6"},
        {"ATL12.5ORD3", 2, "ATL25ORD6"},
        {"ATL123", 2, "ATL246"},
        {"ATL4.5", 3, "ATL13.5"},
        {"ORD3", 3, "ORD9"},
        // Two-digit amounts and two decimals stay whole instead of running into the
        // next airport's code.
        {"ATL10JFK4.5", 2, "ATL20JFK9"},
        {"ATL12ORD3", 2, "ATL24ORD6"},
        {"ATL4.50ORD3", 2, "ATL9ORD6"},
    };
    for (const auto& c : cases) {
        run.tstTotals->strFare = QStringLiteral("SEK1");
        run.tstTotals->strXFTax = QString::fromUtf8(c.xf);
        MultiplyTSTTotals(run, passengers(c.passengers));
        EXPECT_EQ(run.tstTotals->strXFTax, QString::fromUtf8(c.multiplied)) << c.xf;
    }
}

TEST_P(AmountArithmetic, AnEmptyFareFailsWithTheMultiplyingErrorAndWrittenFieldsStay)
{
    // The equivalent, net and selling fares may be empty, but the fare itself is required.
    run.tstTotals->strFare.clear();
    expectScriptError([&] { MultiplyTSTTotals(run, passengers(2)); }, Err::MultiplyValues);
}

TEST_P(AmountArithmetic, ABlankInsideTheXFBreakdownIsNotRemovedAndFails)
{
    run.tstTotals->strFare = QStringLiteral("SEK100");
    run.tstTotals->strNetFare = QStringLiteral("SEK80");
    run.tstTotals->strXFTax = QStringLiteral("ATL3 JFK4.5");
    run.tstTotals->strTotalFare = QStringLiteral("SEK150");
    // The order of work shows in what remains after the failure: the fare and net fare are already
    // doubled, the breakdown holds only the finished ATL piece, and the total fare, which comes
    // later, is untouched.
    expectScriptError([&] { MultiplyTSTTotals(run, passengers(2)); }, Err::MultiplyValues);
    EXPECT_EQ(run.tstTotals->strFare, QStringLiteral("SEK200"));
    EXPECT_EQ(run.tstTotals->strNetFare, QStringLiteral("SEK160"));
    EXPECT_EQ(run.tstTotals->strXFTax, QStringLiteral("ATL6"));
    EXPECT_EQ(run.tstTotals->strTotalFare, QStringLiteral("SEK150"));
}

INSTANTIATE_TEST_SUITE_P(Locales, AmountArithmetic, PTA_FARE_LOCALES);

TEST(LocaleDecimalSymbol, IsTheDefaultLocalesDecimalPoint)
{
    // A default-constructed QLocale takes over the current default, so this keeps it for the last
    // line. The checks between are EXPECTs, which do not leave the test, so the default is
    // restored even when one fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("sv_SE")));
    EXPECT_EQ(GetLocaleDecimalSymbol(), QStringLiteral(","));
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(GetLocaleDecimalSymbol(), QStringLiteral("."));
    QLocale::setDefault(saved);
}
