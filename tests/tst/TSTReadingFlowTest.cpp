/*
 * Fetches TST displays from a simulated host by number, hands each to ReadTSTDisplay or lets
 * ListTSTs go through them, and checks what has gathered in the run's records and which questions
 * were shown. The readings of one run build on each other: the first TST read sets the trip facts
 * and the first total, and later ones add to them, so the order of the numbers matters. Loops that
 * start several runs in one test clear up between them by hand.
 */
#include "TSTFlow.h"

#include "host/HostSession.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "records/TSTTotals.h"
#include "tst/ListTSTs.h"
#include "tst/ReadTSTData.h"
#include "tst/ReadTSTDisplay.h"

// Reading TST displays one after the other, as the list hands them on: the questions,
// the warnings shown once per run, the forms of payment and the totals.

namespace {

// The question texts are compared whole, so the carriage returns and the blanks before them count
// as well.
const QString kFPMissing =
    QStringLiteral("Warning: Form of Payments missing for one or more TST(s). \rSelect 'OK' if you want to "
                   "continue using the same FP \rfor all TST's, or 'Cancel' to terminate!");
const QString kMoreThanTwoFP =
    QStringLiteral("Warning: More than two different Form of Payments exist. \rSelect 'OK' if you want to "
                   "continue using the FP in the \rfirst two TST's, or 'Cancel' to terminate!");
const QString kReissue =
    QStringLiteral("Some/all PTA changes already made for this TST. \rSelect 'OK' if you still want to use "
                   "this TST, or 'Cancel' to terminate!");

class TSTReading : public TSTFlow {
protected:
    // Reads the given TSTs in turn within the same run, so each one meets what those before it
    // left in the records. An exception from one reading leaves the numbers after it unread.
    void read(std::initializer_list<const char*> numbers)
    {
        for (const char* number : numbers)
            ReadTSTDisplay(*run, run->hostSession->SendDisplayEntry(QStringLiteral("TQT/T") + QLatin1String(number)));
    }
};

} // namespace

TEST_F(TSTReading, CashAndCheckMakeTwoFormsOfPaymentAndTheTotalIsSplitBetweenThem)
{
    RunContext& run = start("forms-of-payment");
    // Emptied so that TST 1 supplies the first form of payment and fills strFP1. The next test
    // leaves the field as it is, and there strFP1 stays empty.
    run.mcoInfo->strFormOfPayment.clear();
    read({"1", "2"});

    EXPECT_EQ(run.mcoInfo->strFormOfPayment, QStringLiteral("CASH+CHECK"));
    EXPECT_EQ(run.pnrInfo->strFP1, QStringLiteral("CASH"));
    EXPECT_EQ(run.pnrInfo->strFP2, QStringLiteral("CHECK"));
    EXPECT_TRUE(run.tstGeneral->blnMultipleFP);
    // The first TST read is kept apart from the sum of those after it: SEK1000 and SEK2000, which
    // together make the MCO's SEK3000.
    EXPECT_EQ(run.tstTotals->strTotalFareFirstTST, QStringLiteral("SEK1000"));
    EXPECT_EQ(run.tstTotals->strTotalFareLastTSTs, QStringLiteral("SEK2000"));
    EXPECT_EQ(run.mcoInfo->strTotalFare, QStringLiteral("SEK3000"));
    EXPECT_TRUE(promptTexts().isEmpty());
}

TEST_F(TSTReading, TheMCOSegmentsFormOfPaymentStaysFirst)
{
    RunContext& run = start("forms-of-payment");
    read({"1", "2"});
    EXPECT_EQ(run.mcoInfo->strFormOfPayment, QStringLiteral("CASH+CHECK"));
    EXPECT_EQ(run.pnrInfo->strFP1, QString()) << "the MCO segment gave the first one";
    EXPECT_EQ(run.pnrInfo->strFP2, QStringLiteral("CHECK"));
}

TEST_F(TSTReading, FormsOfPaymentTableOfRoads)
{
    struct Case {
        const char* name;
        QList<const char*> tsts;
        bool bookingHasFP;
        QStringList shown;
        const char* formOfPayment;
    };
    // The MCO starts with CASH, as the test before shows. In the second row TST 2 makes that
    // CASH+CHECK, and the CASH of TST 1 is then already held, so nothing is asked. The last two
    // rows differ in blnFPExists: a TST without a form of payment raises the question only if the
    // booking has one somewhere.
    const QList<Case> cases{
        {"a third form warned once", {"1", "2", "3", "3"}, true, {kMoreThanTwoFP}, "CASH+CHECK"},
        {"a form the combined one holds", {"2", "1"}, true, {}, "CASH+CHECK"},
        {"none for a TST in a booking with FP", {"4", "1", "4"}, true, {kFPMissing}, "CASH"},
        {"none for a TST in a booking without FP", {"4"}, false, {}, "CASH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A TST read a second time asks nothing, then fails on its number read twice.
        RunContext& run = start("forms-of-payment");
        run.pnrInfo->blnFPExists = c.bookingHasFP;
        for (const char* number : c.tsts) {
            try {
                // One number per call, so that an exception ends just this reading and the numbers
                // after it are still read.
                read({number});
            } catch (const ScriptError&) {
                EXPECT_EQ(run.scriptUI->ErrorNumber(), Err::ReadTQT.number());
            }
        }
        EXPECT_EQ(promptTexts(), c.shown);
        EXPECT_EQ(run.mcoInfo->strFormOfPayment, QString::fromLatin1(c.formOfPayment));
        // A ScriptError leaves the run open, unlike the RunEnded that follows a Cancel.
        EXPECT_FALSE(run.isEnded());
        // The prompt remembers what it has shown, so it is replaced before the next case. gtest
        // runs TearDown once after the whole body, hence the call here for each run started;
        // TearDown has to bear being called again at the end.
        harness.prompt = ScriptedPrompt();
        TearDown();
    }
}

TEST_F(TSTReading, TheSameTSTReadTwiceIsErrorFortyTwo)
{
    start("demo");
    read({"1"});
    expectScriptError([&] { read({"1"}); }, Err::ReadTQT);
}

TEST_F(TSTReading, AnOPTPOrOPrefixCountsAsTheSameFormOfPayment)
{
    for (const char* written : {"O/PT/CASH", "O/CASH", "CASH"}) {
        SCOPED_TRACE(written);
        // The spelling under test is put between two raw strings, which gives lines such as
        // "element FP O/CASH TST=2". TST 1 has plain CASH in each pass, so a prefix taken as part
        // of the form would make two forms of payment.
        const QByteArray scenario = QByteArray(R"(office STOXX2100
name SMITH/JOHN MR
name SMITH/ANNA MRS
air SK 403 Y 16MAR ARN CPH HK2
element FP CASH TST=1
element FP )") + written + R"( TST=2
tst 1
  pax 1
  seg 3
  fare SEK1000
  total SEK1000
tst 2
  pax 2
  seg 3
  fare SEK1000
  total SEK1000
)";
        RunContext& run = startWith(parseScenario(scenario, QStringLiteral("test.scn")));
        read({"1", "2"});
        EXPECT_EQ(run.mcoInfo->strFormOfPayment, QStringLiteral("CASH"));
        EXPECT_FALSE(run.tstGeneral->blnMultipleFP);
        TearDown();
    }
}

TEST_F(TSTReading, AWrongSalesIndicatorIsWarnedAboutOncePerRun)
{
    RunContext& run = start("sales-indicator");
    read({"1"});
    // An ASSERT, since first() on an empty list is undefined.
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text,
              QStringLiteral("The displayed TST has an incorrect Sales Indicator SOTO\r\nPress 'OK' to "
                             "continue or 'Cancel' to terminate."));
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::OkCancel);
    EXPECT_EQ(harness.prompt.shown().first().title, QStringLiteral("  PTA Script "));
    // The four-letter tax code is summed like any other.
    EXPECT_EQ(run.mcoInfo->strTaxList, QStringLiteral("SEK250XSGO;SEK55SE"));

    // Another TST with the same indicator asks nothing more.
    TSTInfo again;
    // Goes straight to ReadTSTData with a record of its own, because ReadTSTDisplay refuses a TST
    // number that the run has already read.
    ReadTSTData(run, run.hostSession->SendDisplayEntry(QStringLiteral("TQT/T1")), again);
    EXPECT_EQ(harness.prompt.shown().size(), 1);
}

TEST_F(TSTReading, CancelOnAnyQuestionEndsTheRunInOrderWithNothingWritten)
{
    struct Case {
        const char* scenario;
        const char* tst;
        bool bookingHasFP;
    };
    for (const Case& c :
         {Case{"sales-indicator", "1", true}, Case{"reissue", "1", true}, Case{"forms-of-payment", "4", true}}) {
        SCOPED_TRACE(c.scenario);
        // Drops the entries of the case before, so that the loop below sees this case's alone.
        sent->clear();
        RunContext& run = start(c.scenario);
        // TST 4 has no form of payment, and that is asked about only when the booking has one.
        // Without the flag the Cancel would wait for a question that does not come.
        run.pnrInfo->blnFPExists = c.bookingHasFP;
        // The answer is laid ready first, as the question comes up in the middle of the reading.
        harness.prompt.answerNext(PromptAnswer::Cancel);
        EXPECT_THROW(read({c.tst}), RunEnded);
        EXPECT_TRUE(run.isEnded());
        EXPECT_TRUE(run.endedInOrder());
        EXPECT_EQ(harness.prompt.shown().size(), 1);
        // TQT entries only display TSTs, so a run with nothing else sent has left the booking as
        // it was.
        for (const QString& entry : entries())
            EXPECT_TRUE(entry.startsWith(QLatin1String("TQT"))) << entry.toStdString();
        harness.prompt = ScriptedPrompt();
        TearDown();
    }
}

TEST_F(TSTReading, ATSTWithoutFareIsRefusedAndTheRunEnds)
{
    RunContext& run = start("nofare");
    EXPECT_THROW(ListTSTs(run), RunEnded);
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    const PromptRequest& shown = harness.prompt.shown().first();
    EXPECT_EQ(shown.text, QStringLiteral("The script can not handle NOFARE TST's.\rThe script will terminate!"));
    EXPECT_EQ(shown.style, MessageStyle::OkOnly);
    // Ending in order and ending in failure do not exclude each other: the run stops in a
    // controlled way and still reports that no PTA was made.
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_TRUE(run.endedInFailure()) << "no PTA for this booking: status 1";
    EXPECT_EQ(entries(), (QStringList{"TQT", "TQT"}));
}

TEST_F(TSTReading, AReissueIsAskedAboutAndItsTotalOfZeroIsRecomputed)
{
    RunContext& run = start("reissue");
    ListTSTs(run);
    EXPECT_EQ(promptTexts(), QStringList{kReissue});
    EXPECT_TRUE(run.mcoInfo->blnReissue);
    EXPECT_EQ(run.mcoInfo->strTotalFare, QStringLiteral("SEK5200"));
}

TEST_F(TSTReading, TheOriginCityFollowsADateAtTheStartOfTheFareCalculation)
{
    struct Case {
        const char* scenario;
        const char* city;
        const char* airport;
    };
    // City and airport are separate fields: the first scenario gives STO for the city and ARN for
    // the airport, while demo gives ARN for both.
    for (const Case& c : {Case{"fare-calc-date", "STO", "ARN"}, Case{"demo", "ARN", "ARN"}}) {
        SCOPED_TRACE(c.scenario);
        RunContext& run = start(c.scenario);
        ListTSTs(run);
        EXPECT_EQ(run.tstGeneral->strOriginCity, QString::fromLatin1(c.city));
        EXPECT_EQ(run.tstGeneral->strOriginAirport, QString::fromLatin1(c.airport));
        TearDown();
    }
}

TEST_F(TSTReading, TheFirstTSTsTripFactsStayWhenLaterOnesCarryOthers)
{
    RunContext& run = start("several-tsts");
    // TST 3 is read before TST 1, so "first" in the field names means first read, not lowest
    // number: SEK3600 belongs to TST 3 and SEK10400 to TST 1. A field the first one left empty,
    // here the not-valid-after date, is still filled by a later one.
    read({"3", "1"});
    EXPECT_EQ(run.tstGeneral->strFirstFlightNo, QStringLiteral("SK1471"));
    EXPECT_EQ(run.tstGeneral->strFirstTravelDate, QStringLiteral("02MAY"));
    EXPECT_EQ(run.tstGeneral->strNotValidAfterDate, QStringLiteral("16MAR")) << "TST 3 had none";
    EXPECT_EQ(run.tstGeneral->strOriginCity, QStringLiteral("ARN"));
    EXPECT_EQ(run.tstTotals->strTotalFareFirstTST, QStringLiteral("SEK3600"));
    EXPECT_EQ(run.tstTotals->strTotalFareLastTSTs, QStringLiteral("SEK10400"));
}
