/*
 * Checks the *FARE remark that BuildRMStarText computes from the MCO's total fare, tax list and
 * fee, the passenger counts of the TSTs and the country code. The total and the taxes are divided
 * among the passengers, the fee share is added to the fare and also shown as PTA, and an amount of
 * zero leaves its part out. Which TSTs supply the passenger counts depends on blnMultTST and
 * arrSelectedTSTs. Any input that gives no usable amount or passenger count ends in one and the
 * same script error.
 */
#include "FareRun.h"

#include "fare/RMStarText.h"
#include "host/ScriptUI.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"

class RMStarText : public FareRun {
protected:
    // The number is both the TST's own field and its key in the collection, which arrSelectedTSTs
    // must match when several TSTs are chosen.
    void addTST(const char* number, qint16 names)
    {
        TSTInfo tst = passengers(names);
        tst.strTSTNum = QString::fromLatin1(number);
        run.tstCollection().add(tst, tst.strTSTNum);
    }
    void setFare(const char* total, const char* taxList, double fee, const char* country)
    {
        run.mcoInfo->strTotalFare = QString::fromUtf8(total);
        run.mcoInfo->strTaxList = QString::fromUtf8(taxList);
        run.mcoInfo->dblMCOFee = fee;
        run.settings->strCountryCode = QString::fromLatin1(country);
    }
};

TEST_P(RMStarText, OneTSTGivesTheAmountsPerPassenger)
{
    // First row: fee 200 / 2 = 100, fare 5000 / 2 + 100 = 2600, taxes (300 + 100) / 2 = 200. An
    // XSGO tax counts as VAT for SE but as ordinary tax for DK: 250 / 2 = 125 VAT, or (300 + 250)
    // / 2 = 275 TAX. Of two XSGO taxes the last one counts, so 10 and 20 give 20. An empty entry
    // ends the reading of the list, a tax without digits counts as zero, and blanks between digits
    // are skipped.
    const struct {
        qint16 names;
        const char* total;
        const char* taxList;
        double fee;
        const char* country;
        const char* remark;
    } cases[] = {
        {2, "SEK5000", "SEK300YQ;SEK100SE", 200, "DK", "*FARE:2600,TAX:200,PTA:100"},
        {1, "SEK5000", "", 0, "DK", "*FARE:5000"},
        {3, "SEK3000", "", 100, "DK", "*FARE:1033,PTA:33"},
        {3, "SEK3000", "", -100, "DK", "*FARE:967,PTA:-33"},
        // The fee per passenger is cut toward zero, never rounded.
        {3, "SEK3000", "", 200, "DK", "*FARE:1066,PTA:66"},
        {3, "SEK3000", "", -200, "DK", "*FARE:934,PTA:-66"},
        {2, "SEK5000", "SEK300YQ;SEK250XSGO", 0, "SE", "*FARE:2500,TAX:150,VAT:125"},
        {2, "SEK5000", "SEK300YQ;SEK250XSGO", 0, "DK", "*FARE:2500,TAX:275"},
        {2, "SEK5000", "SEK250XSGO", 0, "SE", "*FARE:2500,VAT:125"},
        {1, "SEK5000", "SEK10XSGO;SEK20XSGO", 0, "SE", "*FARE:5000,VAT:20"},
        {1, "SEK5000", "SEK100YQ;;SEK50SE", 0, "DK", "*FARE:5000,TAX:100"},
        {1, "SEK5000", "SEK0YQ", 0, "DK", "*FARE:5000"},
        {1, "SEK5000", "SEKYQ;SEK 5 0SE", 0, "DK", "*FARE:5000,TAX:50"},
        {2, "SEK5000 ", "", 0, "DK", "*FARE:2500"},
    };
    for (const auto& c : cases) {
        // A new run for each row keeps the TST stored under key 1 by the row before out of the
        // passenger count.
        TestRun fresh;
        RunContext& other = prepare(fresh.make());
        other.settings->strCountryCode = QString::fromLatin1(c.country);
        other.mcoInfo->strTotalFare = QString::fromUtf8(c.total);
        other.mcoInfo->strTaxList = QString::fromUtf8(c.taxList);
        other.mcoInfo->dblMCOFee = c.fee;
        other.tstCollection().add(passengers(c.names), QStringLiteral("1"));
        EXPECT_EQ(BuildRMStarText(other), QString::fromUtf8(c.remark)) << c.remark;
    }
}

TEST_P(RMStarText, TheTotalIsReadAsTheHostWroteItAndWrittenWithTheUserSymbol)
{
    addTST("1", 1);
    setFare("EUR329.85", "EUR10.5YQ", 0, "DK");
    // Taken from the default locale at run time, because the amounts come in with a point but go
    // out with the locale's own symbol.
    const QString symbol = QLocale().decimalPoint();
    EXPECT_EQ(BuildRMStarText(run),
              QStringLiteral("*FARE:329") + symbol + QStringLiteral("85,TAX:10") + symbol + QStringLiteral("5"));
}

TEST_P(RMStarText, SeveralTSTsCountAllPassengersButDivideByTheLastOnesOwn)
{
    addTST("1", 2);
    addTST("2", 4);
    addTST("3", 3);
    run.mcoInfo->blnMultTST = true;
    // TSTs 1 and 3 hold 2 + 3 = 5 passengers, so the fee share is 500 / 5 = 100. The other amounts
    // are divided by the 3 passengers of TST 3 alone: 9000 / 3 + 100 = 3100, 600 / 3 = 200 and 300
    // / 3 = 100. TST 2 is not selected and does not count.
    run.arrSelectedTSTs = {QStringLiteral("1"), QStringLiteral("3")};
    setFare("SEK9000", "SEK600YQ;SEK300XSGO", 500, "SE");
    EXPECT_EQ(BuildRMStarText(run), QStringLiteral("*FARE:3100,TAX:200,PTA:100,VAT:100"));
}

TEST_P(RMStarText, ASingleDisplayedTSTIsTheFirstRead)
{
    addTST("4", 2);
    addTST("5", 5);
    // With blnMultTST left unset the selection is not consulted: 1000 is divided by the 2
    // passengers of TST 4, not by the 5 of TST 5.
    run.arrSelectedTSTs = {QStringLiteral("5")};
    setFare("SEK1000", "", 0, "DK");
    EXPECT_EQ(BuildRMStarText(run), QStringLiteral("*FARE:500"));
}

TEST_P(RMStarText, EveryFailureIsErrorSeventyEightRaisedAgain)
{
    // The rows fail for a total without a readable number, for zero passengers to divide by, for a
    // selected number that no TST has, and for several TSTs with none selected.
    const struct {
        const char* total;
        bool several;
        std::vector<const char*> selected;
        qint16 names;
    } cases[] = {
        {"SEK", false, {}, 1},      {"SEKABC", false, {}, 1},  {"", false, {}, 1},
        {"SEK1.2.3", false, {}, 1}, {"SEK1000", false, {}, 0}, {"SEK1000", true, {"1", "9"}, 1},
        {"SEK1000", true, {}, 1},
    };
    for (const auto& c : cases) {
        TestRun fresh;
        RunContext& other = prepare(fresh.make());
        other.mcoInfo->strTotalFare = QString::fromUtf8(c.total);
        other.mcoInfo->blnMultTST = c.several;
        for (const char* number : c.selected)
            other.arrSelectedTSTs.append(QString::fromLatin1(number));
        other.tstCollection().add(passengers(c.names), QStringLiteral("1"));
        EXPECT_THROW(BuildRMStarText(other), ScriptError) << c.total;
        EXPECT_EQ(other.scriptUI->ErrorNumber(), Err::RMStar.number());
        EXPECT_EQ(other.scriptUI->ErrorText(), QStringLiteral("Error when creating the RM* Element!"));
    }
}

TEST_P(RMStarText, WithoutAnyTSTReadTheRemarkFails)
{
    setFare("SEK1000", "", 0, "DK");
    expectScriptError([&] { BuildRMStarText(run); }, Err::RMStar);
}

INSTANTIATE_TEST_SUITE_P(Locales, RMStarText, PTA_FARE_LOCALES);
