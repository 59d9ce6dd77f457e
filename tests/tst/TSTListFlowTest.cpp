/*
 * Runs the TST list against simulated bookings and checks what reaches the central system, what
 * the user is asked and which records result. Where the booking makes the selection dialog open,
 * the test registers its answer first and then calls ListTSTs, which returns or throws once the
 * dialog has closed. Chosen TSTs are displayed by number one after the other and added to the
 * collection, while fares, taxes and associations are combined in the MCO record. The failure
 * cases check where that path stops and what was stored by then.
 */
#include "BrokenLink.h"
#include "ModalWatchdog.h"
#include "TSTFlow.h"

#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "tst/ListTSTs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest-spi.h>

// ListTSTs against the central system: which TSTs are displayed and read, with or
// without the selection dialog, and what the list leaves in the run's records.

namespace {

// Numbers come in collection order and are not sorted, so comparing the result also checks the
// order of reading.
QStringList numbersRead(RunContext& run)
{
    QStringList numbers;
    for (const TSTInfo& tst : run.tstCollection())
        numbers.append(tst.strTSTNum);
    return numbers;
}

} // namespace

TEST_F(TSTFlow, ASingleTSTIsDisplayedAndReadAtOnceWithoutTheDialog)
{
    RunContext& run = start("demo");
    ListTSTs(run);

    EXPECT_EQ(selectionsSeen, 0);
    // No TQT/T entry follows the plain ones: a lone TST is read without being displayed again by
    // its number.
    EXPECT_EQ(entries(), (QStringList{"TQT", "TQT"}));
    EXPECT_FALSE(run.mcoInfo->blnMultTST);
    EXPECT_EQ(run.tstGeneral->strSegAsso, QString());
    EXPECT_EQ(run.mcoInfo->strSegAsso, QString());
    EXPECT_EQ(numbersRead(run), QStringList{"1"});
    EXPECT_EQ(run.mcoInfo->strPasAsso, QStringLiteral("1-2"));
    EXPECT_EQ(run.mcoInfo->strFare, QStringLiteral("SEK10000"));
    // The total equals the fare plus both taxes of the list below: 10000 + 400 + 200 = 10600.
    EXPECT_EQ(run.mcoInfo->strTotalFare, QStringLiteral("SEK10600"));
    EXPECT_EQ(run.mcoInfo->strTaxList, QStringLiteral("SEK400YQ;SEK200SE"));
    EXPECT_EQ(run.mcoInfo->strFlightInfo, QStringLiteral("SK403 16MAR ARN CPH"));
    EXPECT_EQ(run.mcoInfo->strCurrency, QStringLiteral("SEK"));
    EXPECT_TRUE(run.pnrInfo->blnFVExists);
    EXPECT_TRUE(run.pnrInfo->blnFMExists);
    EXPECT_TRUE(promptTexts().isEmpty());
}

// Neither the MCO segment nor an FV element of the TST names the airline.
TEST_F(TSTFlow, AnMCOSegmentWithoutAirlineTakesTheFirstFlightsTwoLetters)
{
    QFile demo(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // The FV line has to go before parsing, and replace changes nothing if the text is not found,
    // so it must match the demo file exactly. The airline code is cleared only after the start,
    // because start-up fills it from the MCO segment.
    RunContext& run = startWritten(demo.readAll().replace("element FV SK TST=1\n", "").constData());
    run.mcoInfo->strAirlineCode.clear();
    ListTSTs(run);

    EXPECT_EQ(run.mcoInfo->strAirlineCode, QStringLiteral("SK"));
}

TEST_F(TSTFlow, AListOfOneIsDisplayedByItsNumberWithoutTheDialog)
{
    RunContext& run = start("single-tst-list");
    ListTSTs(run);

    EXPECT_EQ(selectionsSeen, 0);
    // Unlike the lone TST of the demo, a list with one row still needs the numbered display before
    // the TST can be read.
    EXPECT_EQ(entries(), (QStringList{"TQT", "TQT", "TQT/T1"}));
    EXPECT_FALSE(run.mcoInfo->blnMultTST);
    EXPECT_EQ(numbersRead(run), QStringList{"1"});
    EXPECT_EQ(run.mcoInfo->strTotalFare, QStringLiteral("SEK2500"));
}

TEST_F(TSTFlow, TwoOfThreeChosenAreReadInListOrderWithTheirSegments)
{
    RunContext& run = start("different-segments");
    whenSelecting([](FrmSelectTST& dialog) {
        // Rows count from 0, so this selects TST 3 before TST 1. The results below are still in
        // list order, which shows that the order of selecting has no influence.
        choose(dialog, {2, 0});
        dialog.cmdOK->click();
    });
    ListTSTs(run);

    EXPECT_EQ(selectionsSeen, 1);
    EXPECT_EQ(run.arrSelectedTSTs, (QStringList{"1", "3"}));
    EXPECT_EQ(entries(), (QStringList{"TQT", "TQT", "TQT/T1", "TQT/T3"}));
    EXPECT_EQ(numbersRead(run), (QStringList{"1", "3"}));
    EXPECT_TRUE(run.mcoInfo->blnMultTST);
    // Both chosen rows carry these segments, otherwise the dialog would have refused them. The
    // passengers differ: 1 and 3 are not neighbours, so they are joined by a comma and not as a
    // range.
    EXPECT_EQ(run.mcoInfo->strSegAsso, QStringLiteral("4-5,7,9"));
    EXPECT_EQ(run.tstGeneral->strSegAsso, QStringLiteral("4-5,7,9"));
    EXPECT_EQ(run.mcoInfo->strPasAsso, QStringLiteral("1,3"));
    EXPECT_EQ(run.mcoInfo->strTotalFare, QStringLiteral("SEK11500"));
    EXPECT_NE(run.frmWorking, nullptr) << "the working window is back after the choice";
}

// Segments that differ only after their sixth character are refused as well: such a
// TST would otherwise be chosen but never read.
TEST_F(TSTFlow, TheDialogRefusesRowsOfOtherSegmentsOrFormsOfPaymentAndStaysOpen)
{
    struct Case {
        const char* scenario;
        std::initializer_list<int> refused;
        const char* message;
    };
    // In several-tsts, rows 0 and 2 fail on their segments, while rows 0 and 1 get past that check
    // and fail on the form of payment.
    for (const Case& c : {Case{"different-segments", {0, 1}, "Selected TST's must belong to the same segment"},
                          Case{"several-tsts", {0, 2}, "Selected TST's must belong to the same segment"},
                          Case{"several-tsts", {0, 1}, "Selected TST's must hav the same FOP"}}) {
        SCOPED_TRACE(c.scenario);
        // The log and the scripted prompt outlive a run. Without emptying the log here and
        // replacing the prompt at the end of the round, counts from one case would run into the
        // next.
        sent->clear();
        RunContext& run = start(c.scenario);
        bool stayedOpen = false;
        whenSelecting([&](FrmSelectTST& dialog) {
            choose(dialog, c.refused);
            dialog.cmdOK->click();
            // Has to be noted inside the callback, because the second click closes the dialog
            // before ListTSTs returns.
            stayedOpen = dialog.isVisible() && !dialog.blnOK();
            // The refused rows are still selected; without clearing them, choosing row 0 would
            // leave the same refused pair.
            dialog.lstTST->clearSelection();
            choose(dialog, {0});
            dialog.cmdOK->click();
        });
        ListTSTs(run);

        EXPECT_TRUE(stayedOpen);
        // Exactly one prompt, so the second choice was accepted without a message. The check is an
        // ASSERT because first() needs a list that is not empty.
        ASSERT_EQ(harness.prompt.shown().size(), 1);
        const PromptRequest& shown = harness.prompt.shown().first();
        EXPECT_EQ(shown.text, QString::fromLatin1(c.message));
        EXPECT_EQ(shown.title, QStringLiteral("Invalid Field !"));
        EXPECT_EQ(shown.style, MessageStyle::Information);
        EXPECT_EQ(numbersRead(run), QStringList{"1"});
        harness.prompt = ScriptedPrompt();
        TearDown();
    }
}

TEST_F(TSTFlow, SegmentsJoinedByAPlusChooseTheTSTsButLeaveThePTAWithoutSegments)
{
    RunContext& run = start("joined-segments");
    whenSelecting([](FrmSelectTST& dialog) {
        choose(dialog, {0, 1});
        dialog.cmdOK->click();
    });
    ListTSTs(run);

    EXPECT_EQ(numbersRead(run), (QStringList{"1", "2"}));
    // The general record keeps the segments exactly as the list writes them, plus sign included,
    // whereas the MCO record gets none.
    EXPECT_EQ(run.tstGeneral->strSegAsso, QStringLiteral("3+4"));
    EXPECT_EQ(run.mcoInfo->strSegAsso, QString());
    EXPECT_EQ(run.mcoInfo->strPasAsso, QStringLiteral("1-2"));
}

TEST_F(TSTFlow, NoTSTInTheBookingEndsTheRunWithErrorFortyOne)
{
    RunContext& run = start("no-tst");
    expectScriptError([&] { ListTSTs(run); }, Err::NoActiveTST);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), Err::NoActiveTST.number());
    // Nothing follows the plain displays, so the error comes before any TST is asked for by
    // number.
    EXPECT_EQ(entries(), (QStringList{"TQT", "TQT"}));
}

TEST_F(TSTFlow, CancelInTheDialogEndsTheProgramAtOnceWithNothingRead)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Cancel");
        sent->clear();
        RunContext& run = start("several-tsts");
        whenSelecting([&](FrmSelectTST& dialog) {
            choose(dialog, {0});
            // The key goes to the list widget, as it would with the focus there, so this also
            // checks that the list lets Esc through to the dialog.
            if (byEscape)
                QTest::keyClick(dialog.lstTST, Qt::Key_Escape);
            else
                dialog.cmdCancel->click();
        });
        EXPECT_THROW(ListTSTs(run), RunEnded);

        EXPECT_TRUE(run.isEnded());
        // Cancel in this dialog stops the run out of order. Cancel on one of the warning questions
        // asked while reading a TST ends it in order instead.
        EXPECT_FALSE(run.endedInOrder());
        EXPECT_TRUE(run.tstCollection().isEmpty());
        EXPECT_EQ(entries(), (QStringList{"TQT", "TQT"}));
        EXPECT_TRUE(harness.prompt.shown().isEmpty());
        TearDown();
    }
}

// A selection that nobody answers (a fault that shows the dialog where none was
// expected) fails the test within seconds, naming the dialog, instead of holding every
// later test until ctest's timeout ends the program.
TEST_F(TSTFlow, ADialogNobodyAnswersFailsTheTestWithinSeconds)
{
    RunContext& run = start("several-tsts");
    // Lives until the end of the test, so it watches for the whole time that ListTSTs waits.
    const ModalWatchdog watchdog(std::chrono::milliseconds(500));
    QTimer rescue; // ends the wait should the watchdog not
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
    });
    // Far beyond the limit of 5 seconds checked at the end, so if this timer had to close the
    // dialog, the check on the elapsed time fails too.
    rescue.start(20000);
    QElapsedTimer elapsed;
    elapsed.start();
    // Passes only if the block produces exactly one nonfatal failure whose text contains the given
    // words. Both exceptions are swallowed inside the block, because how the list ends after the
    // forced close does not matter here.
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                ListTSTs(run);
            } catch (const RunEnded&) {
            } catch (const ScriptError&) {
            }
        },
        "A modal FrmSelectTST");
    EXPECT_LT(elapsed.elapsed(), 5000);
}

TEST_F(TSTFlow, ARejectedTSTDisplayIsNoTSTToReadAndEndsTheRunOnce)
{
    RunContext& run = startWritten(R"(office STOXX2100
name SMITH/JOHN MR
air SK 403 Y 16MAR ARN CPH
element FP CASH TST=1,2
tst 1
  pax 1
  seg 2
  fare SEK1000
  total SEK1000
tst 2
  pax 1
  seg 2
  fare SEK1000
  total SEK1000
reject once TQT/T2 => TST LOCKED
)");
    // Both TSTs have the same segment and the same form of payment, so the dialog accepts them and
    // the failure can only come while reading.
    whenSelecting([](FrmSelectTST& dialog) {
        choose(dialog, {0, 1});
        dialog.cmdOK->click();
    });
    expectScriptError([&] { ListTSTs(run); }, Err::TSTData);
    // TST 1 was read before the display of TST 2 was refused, and it stays in the collection; the
    // error does not undo it.
    EXPECT_EQ(numbersRead(run), QStringList{"1"});
}

TEST_F(TSTFlow, ARowTooLongForItsColumnIsErrorFortyThree)
{
    RunContext& run = start("demo");
    FrmSelectTST dialog(run);
    TSTRows rows;
    rows.numbers = QStringList{"1", "2"};
    rows.segments = QStringList{"3", "3"};
    // The ten characters of the second row are the value that is too long for its column.
    rows.passengers = QStringList{"1", "1-2,4-5,79"};
    rows.formsOfPayment = QStringList{"CASH", "CASH"};
    // No answer is registered for the dialog, so the error has to come before the dialog starts to
    // wait.
    expectScriptError([&] { SelectTSTs(run, dialog, rows); }, Err::SelectTST);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TSTFlow, EachInfantsFareCountsOnlyItsOwnInfant)
{
    RunContext& run = start("infants");
    whenSelecting([](FrmSelectTST& dialog) {
        choose(dialog, {0, 1, 2});
        dialog.cmdOK->click();
    });
    ListTSTs(run);

    QList<qint16> passengers;
    for (const TSTInfo& tst : run.tstCollection())
        passengers.append(tst.intNoNames);
    // The first TST covers passengers 1 and 2, and each infant TST counts one. The infants are
    // kept in an association of their own, so 1-2 and 1,2 stand side by side below instead of
    // being merged.
    EXPECT_EQ(passengers, (QList<qint16>{2, 1, 1}));
    EXPECT_TRUE(run.mcoInfo->blnInf);
    EXPECT_EQ(run.mcoInfo->strPasAsso, QStringLiteral("1-2"));
    EXPECT_EQ(run.mcoInfo->strINFPasAsso, QStringLiteral("1,2"));
    EXPECT_EQ(run.mcoInfo->strFare, QStringLiteral("SEK11000"));
    EXPECT_EQ(run.mcoInfo->strTotalFare, QStringLiteral("SEK11400"));
}

TEST_F(TSTFlow, ARunEndedInsideTheChoiceClosesTheDialogAndNothingFollows)
{
    RunContext& run = start("several-tsts");
    // Whatever ends the run inside the dialog's loop (here a handler of the dialog's own).
    whenSelecting([&](FrmSelectTST&) { atQtBoundary(run, Err::SelectTST, [&] { run.EndScript(); }); });
    // The exception is expected from ListTSTs itself, after the dialog's loop has been left. It
    // must not travel out of the handler, because Qt does not support exceptions thrown through
    // its event loop.
    EXPECT_THROW(ListTSTs(run), RunEnded);

    EXPECT_TRUE(run.endedInOrder());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(entries(), (QStringList{"TQT", "TQT"}));
    EXPECT_TRUE(run.tstCollection().isEmpty());
}

TEST_F(TSTFlow, ALinkThatBreaksDuringTheListPassesItUntouched)
{
    for (const char* drop : {"0", "1"}) {
        SCOPED_TRACE(drop);
        QFile demo(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        // The newline in front keeps the added line apart from the last line of the demo, whether
        // or not that file ends with a newline.
        RunContext& run =
            startWith(parseScenario(demo.readAll() + "\ndrop-after " + drop + "\n", QStringLiteral("dropping.scn")));
        expectBrokenLink([&] { ListTSTs(run); }, *run.scriptUI);
        EXPECT_TRUE(run.tstCollection().isEmpty());
        TearDown();
    }
}
