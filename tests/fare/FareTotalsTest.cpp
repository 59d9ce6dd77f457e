/*
 * Checks how the totals of several TSTs are added up into the run's MCOInfo. Each call of
 * AddTSTValues merges the current tstTotals into what earlier calls left there, so the order of
 * the TSTs matters, and CalcTotalFare then works the total out anew from the summed fare and
 * taxes. Sums are made of whole units, with halves rounded to even, except for the XF breakdown,
 * which keeps its decimals.
 */
#include "FareRun.h"

#include "fare/FareTotals.h"
#include "host/ScriptUI.h"
#include "records/MCOInfo.h"
#include "records/TSTTotals.h"

class FareTotals : public FareRun {
protected:
    void SetUp() override
    {
        FareRun::SetUp();
        // The local currency that most sums are written in, whatever currency the amounts came
        // with.
        run.mcoInfo->strCurrency = QStringLiteral("SEK");
    }

    // Replaces the whole record before adding, so no field of the previous TST is counted twice.
    void add(const TSTTotals& totals)
    {
        *run.tstTotals = totals;
        AddTSTValues(run);
    }

    static TSTTotals fare(const char* amount)
    {
        TSTTotals totals;
        totals.strFare = QString::fromUtf8(amount);
        return totals;
    }
    static TSTTotals taxes(const char* list)
    {
        TSTTotals totals;
        totals.strTaxList = QString::fromUtf8(list);
        return totals;
    }
    static TSTTotals xf(const char* breakdown)
    {
        TSTTotals totals;
        totals.strXFTax = QString::fromUtf8(breakdown);
        return totals;
    }
};

TEST_P(FareTotals, TheFirstTSTsTextStaysAndLaterOnesSumAsWholeUnits)
{
    // The first amount is kept as text, decimals included. From the second on, each amount is
    // rounded before adding: 500.50 twice is 500 + 500 = 1000, not 1001, and 0.5 with 1.5 is 0 +
    // 2. The sum carries the currency of the fare added last.
    const struct {
        const char* first;
        const char* second;
        const char* afterFirst;
        const char* afterSecond;
    } cases[] = {
        {"SEK1000", "SEK1500", "SEK1000", "SEK2500"},
        {"USD500.50", "USD500.50", "USD500.50", "USD1000"},
        {"USD0.5", "USD1.5", "USD0.5", "USD2"},
        {"NOK100", "USD100", "NOK100", "USD200"}, // the fare's own currency
        {"SEK100", "", "SEK100", "SEK100"},
        {"SEK", "SEK100", "SEK", "SEK100"}, // no number counts 0
    };
    for (const auto& c : cases) {
        // An empty field makes the next add count as the first TST again.
        run.mcoInfo->strFare.clear();
        add(fare(c.first));
        EXPECT_EQ(run.mcoInfo->strFare, QString::fromUtf8(c.afterFirst)) << c.first;
        add(fare(c.second));
        EXPECT_EQ(run.mcoInfo->strFare, QString::fromUtf8(c.afterSecond)) << c.second;
    }
}

TEST_P(FareTotals, OtherSumsTakeTheLocalCurrencyAndTheFirstTourCodeRemains)
{
    TSTTotals first;
    first.strNetFare = QStringLiteral("NOK800.5");
    first.strTotalFare = QStringLiteral("NOK1000");
    first.strTourCode = QStringLiteral("IT1");
    add(first);
    TSTTotals second;
    // The first TST had no equivalent or selling fare, so these two are taken over as text, with
    // their own currency and decimals. The net fare was there already and is summed: 800 + 800,
    // now in SEK.
    second.strEquivalentFare = QStringLiteral("SEK1500.75");
    second.strNetFare = QStringLiteral("NOK800.5");
    second.strSellingFare = QStringLiteral("NOK900");
    second.strTotalFare = QStringLiteral("NOK1000");
    second.strTourCode = QStringLiteral("IT2");
    add(second);

    const MCOInfo& mco = *run.mcoInfo;
    EXPECT_EQ(mco.strEquivalentFare, QStringLiteral("SEK1500.75"));
    EXPECT_EQ(mco.strNetFare, QStringLiteral("SEK1600"));
    EXPECT_EQ(mco.strSellingFare, QStringLiteral("NOK900"));
    EXPECT_EQ(mco.strTotalFare, QStringLiteral("SEK2000"));
    EXPECT_EQ(mco.strTourCode, QStringLiteral("IT1"));
}

TEST_P(FareTotals, TaxesMergeByCodeAndANewCodeWithoutAmountIsDropped)
{
    // Amounts with the same code are summed, even within one list: 100.5 counts as 100, and with 1
    // and 2 gives 103. A new code with amount 0 adds no entry, and an empty field ends its list,
    // so a list starting with a semicolon brings nothing.
    const struct {
        std::vector<const char*> lists;
        const char* summed;
    } cases[] = {
        {{"SEK100YQ;SEK50SE;"}, "SEK100YQ;SEK50SE"},
        {{"SEK100YQ;SEK50SE;", "SEK100YQ;SEK50SE;SEK30XT;"}, "SEK200YQ;SEK100SE;SEK30XT"},
        {{"SEK100YQ;", "SEK0XT;SEK10YQ;"}, "SEK110YQ"},
        {{"SEK100.5YQ;", "SEK100.5YQ;"}, "SEK200YQ"},
        {{"NOK100.5YQ;", "NOK1YQ;NOK2YQ;"}, "SEK103YQ"},
        {{"SEK100YQ;;SEK50SE;"}, "SEK100YQ"},
        {{"SEK100YQ;", "SEK5XT;;SEK50SE;"}, "SEK100YQ;SEK5XT"},
        {{"SEK100YQ;", "SEKYQ;"}, "SEK100YQ"},
        {{"SEK100YQ;", "", "SEK1YQ;"}, "SEK101YQ"},
        {{";SEK100YQ;", "SEK7SE;"}, "SEK7SE"},
        {{""}, ""},
    };
    for (const auto& c : cases) {
        // The entries are also held in the run's fareTotals, so clearing the text in MCOInfo would
        // not be enough to start over.
        TestRun fresh;
        RunContext& other = prepare(fresh.make());
        other.mcoInfo->strCurrency = QStringLiteral("SEK");
        for (const char* list : c.lists) {
            *other.tstTotals = taxes(list);
            AddTSTValues(other);
        }
        EXPECT_EQ(other.mcoInfo->strTaxList, QString::fromUtf8(c.summed)) << c.lists.back();
        // The bound is the last valid index, so it must follow each change of the array and is -1
        // while there are no entries.
        EXPECT_EQ(other.fareTotals.intTaxEntriesUBound, other.fareTotals.arrTaxEntries.size() - 1);
    }
}

TEST_P(FareTotals, TheXFBreakdownKeepsOnlyTheCurrentTSTsCodes)
{
    // The codes of the TST being added decide what remains: ATL4.5ORD3 followed by ORD1.25 keeps
    // ORD with 3 + 1.25 and loses ATL. An empty breakdown changes nothing, and a first one is
    // taken over with its blanks.
    const struct {
        const char* first;
        const char* second;
        const char* merged;
    } cases[] = {
        {"ATL4.5ORD4.5", "ATL4.5ORD4.5", "ATL9ORD9"},
        {"ATL4.5", "ORD4.5", "ORD4.5"},
        {"ATL4.5ORD3", " ORD1.25 ", "ORD4.25"},
        {"ATL4.5", "", "ATL4.5"},
        {"", "  ATL4.5 ", "  ATL4.5 "},
    };
    for (const auto& c : cases) {
        run.mcoInfo->strXFTax.clear();
        add(xf(c.first));
        add(xf(c.second));
        EXPECT_EQ(run.mcoInfo->strXFTax, QString::fromUtf8(c.merged)) << c.first << " + " << c.second;
    }
}

TEST_P(FareTotals, AnXFAmountThatIsNoNumberFailsAtTheConversion)
{
    add(xf("ATL4.5"));
    // ATL has no digits before the next code. The pending error is the one raised on reading the
    // amount, not the general one for adding TST values.
    expectScriptError([&] { add(xf("ATLORD3")); }, Err::MultiplyValues);
}

TEST_P(FareTotals, ASumOutsideTheWholeRangeIsErrorTwentyOne)
{
    // Two thousand million still fits into a signed 32-bit number, but twice that does not, so
    // only the second add fails.
    add(fare("SEK2000000000"));
    expectScriptError([&] { add(fare("SEK2000000000")); }, Err::AddTSTValues);
    EXPECT_EQ(run.scriptUI->ErrorText(), QStringLiteral("Error adding TST values!"));
}

TEST_P(FareTotals, TheTotalFareIsRecomputedFromTheFareAndTheTaxes)
{
    // The equivalent fare, when present, takes the place of the fare: 1500.5 counts as 1500, and
    // with 100 tax gives 1600. Each tax is rounded by itself, so three times 0.5 adds nothing. The
    // taxes end at an empty field, and a missing fare counts as 0.
    const struct {
        const char* fare;
        const char* equivalent;
        const char* taxList;
        const char* total;
    } cases[] = {
        {"NOK1000", "", "NOK100.5YQ;NOK200SE", "SEK1300"},
        {"NOK1000", "SEK1500.5", "SEK100YQ", "SEK1600"},
        {"NOK1000", "", "", "SEK1000"},
        {"NOK1000", "", "NOK0.5YQ;NOK0.5SE;NOK0.5XT", "SEK1000"},
        {"", "", "SEK50YQ", "SEK50"},
        {"NOK1000", "", "NOK5YQ;;NOK100SE", "SEK1005"},
    };
    for (const auto& c : cases) {
        run.mcoInfo->strFare = QString::fromUtf8(c.fare);
        run.mcoInfo->strEquivalentFare = QString::fromUtf8(c.equivalent);
        run.mcoInfo->strTaxList = QString::fromUtf8(c.taxList);
        CalcTotalFare(run);
        EXPECT_EQ(run.mcoInfo->strTotalFare, QString::fromUtf8(c.total)) << c.fare << " " << c.taxList;
    }
    // The same amounts once more with another local currency, which shows that the prefix comes
    // from MCOInfo and not from the amounts.
    run.mcoInfo->strCurrency = QStringLiteral("NOK");
    run.mcoInfo->strFare = QStringLiteral("NOK1000");
    run.mcoInfo->strEquivalentFare.clear();
    run.mcoInfo->strTaxList = QStringLiteral("NOK100.5YQ;NOK200SE");
    CalcTotalFare(run);
    EXPECT_EQ(run.mcoInfo->strTotalFare, QStringLiteral("NOK1300"));
}

TEST_P(FareTotals, ATotalOutsideTheWholeRangeIsErrorTwenty)
{
    // Fare and tax each fit, but their sum of 2147484000 is above the limit of 2147483647.
    run.mcoInfo->strFare = QStringLiteral("NOK2147483000");
    run.mcoInfo->strTaxList = QStringLiteral("NOK1000YQ");
    expectScriptError([&] { CalcTotalFare(run); }, Err::CalcTotalFare);
    EXPECT_EQ(run.scriptUI->ErrorText(), QStringLiteral("Error when calculating the total fare!"));
}

INSTANTIATE_TEST_SUITE_P(Locales, FareTotals, PTA_FARE_LOCALES);
