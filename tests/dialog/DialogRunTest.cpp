/*
 * Drives the whole script from Main against a simulated central system in the same process, and
 * checks the dialog, the prompts, the entries sent and the INI file left behind. The fixture
 * prepares a fresh program directory and a default link; a test that needs another booking
 * replaces harness.attach before it makes the run. Main returns with the PTA dialog still open, so
 * a test presses keys on it afterwards and then reads how the run ended. The choice of stored
 * fares happens inside Main instead, so its answer has to be armed beforehand with whenSelecting.
 */
#include "BrokenLink.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "TestRun.h"
#include "TestSession.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "dialog/FrmPTA.h"
#include "flow/MainModule.h"
#include "records/MCOInfo.h"
#include "tst/FrmSelectTST.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <functional>

namespace {

// pta started on the demo booking with the sample INI file beside it.
class DialogRun : public ::testing::Test {
protected:
    // Each test gets its own copy of the sample INI file in a temporary directory, so a test may
    // delete it or compare its bytes without touching the one in the source tree.
    void SetUp() override
    {
        session.emplace(QStringLiteral("dialog-run-test"), runtime.path());
        iniPath = programDirectory.filePath(QStringLiteral("Mirtal.ini"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PTA_SOURCE_DIR "/config/Mirtal.ini"), iniPath));
        // The lambda is stored here and reads the fixture's members when it is called; a test that
        // wants another host assigns its own lambda over this one.
        harness.attach = [this] { return std::make_unique<InProcessLink>(central, sent); };
    }
    void TearDown() override
    {
        // The order matters: the run goes first, then whatever it left to deleteLater is
        // destroyed, and the session ends last. No event loop runs at this point, so without the
        // explicit sendPostedEvents the deferred deletions would stay pending beyond the session.
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        session.reset();
    }

    // Declared before the session, which is given this directory's path, so that the directory is
    // also destroyed after it.
    QTemporaryDir runtime;
    std::optional<TestSession> session;
    QTemporaryDir programDirectory;
    QString iniPath;
    TestRun harness;
    SimulatedCentralSystem central{loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"))};
    // Shared between the fixture and the links it is handed to, so the entries can still be read
    // whatever has become of the link.
    std::shared_ptr<InProcessLink::SentLog> sent = std::make_shared<InProcessLink::SentLog>();
};

} // namespace

TEST_F(DialogRun, ThePTADialogOpensWithTheOfficesSettingsAndEscEndsTheRunLeavingTheFile)
{
    RunContext& run = harness.make(programDirectory.path());
    // Taken before Main, so that the comparison at the end covers start-up as well as the
    // cancelling.
    const QByteArray iniBefore = readBytes(iniPath);

    Main(run);

    // The first prompt's text goes into the failure message, to tell why the run ended early. The
    // list may be empty even then, and first() on an empty list is not allowed, hence the check.
    ASSERT_FALSE(run.isEnded()) << (harness.prompt.shown().isEmpty()
                                        ? std::string()
                                        : harness.prompt.shown().first().text.toStdString());
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    ASSERT_TRUE(run.frmPTA);
    FrmPTA& form = ptaForm(run);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(run.frmWorking) << "the working window is gone once the dialog is up";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  PTA Script - Prepaid Ticket Advice"));
    ASSERT_FALSE(sent->isEmpty());
    // The office is asked for before anything else: PV is the first entry sent, and the terminal's
    // office ID is checked right after it.
    EXPECT_EQ(sent->first().text, QStringLiteral("PV"));
    EXPECT_EQ(run.strTerminalOfficeID, QStringLiteral("STOXX2100"));
    EXPECT_EQ(form.txtIATANumber->text(), QStringLiteral("80246878"));
    EXPECT_EQ(form.txtCityCode->text(), QStringLiteral("STO"));
    EXPECT_EQ(form.txtMCOFee->text(), QStringLiteral("150"));
    EXPECT_NE(form.cursor().shape(), Qt::WaitCursor);
    // The booking's stored fare gives the remark, the office and the total.
    EXPECT_EQ(form.txtPWCT->text(), QStringLiteral("SK AT ARN"));
    EXPECT_EQ(form.txtQueueingOfficeID->text(), QStringLiteral("CPHSK0001"));
    EXPECT_EQ(form.txtQueueCat->text(), QStringLiteral("80C2"));
    EXPECT_EQ(form.focusWidget(), static_cast<QWidget*>(form.txtPTA)) << "remark and office are proposed";

    QTest::keyClick(form.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(run.isEnded());
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_FALSE(run.endedInFailure()) << "the agent cancelled";
    EXPECT_EQ(readBytes(iniPath), iniBefore);
}

TEST_F(DialogRun, WithoutTheIniFileTheRunEndsWithItsWarningAndAsksTheHostNothing)
{
    // SetUp has already put the file there, so this test takes it away again before the run is
    // made.
    QFile::remove(iniPath);
    RunContext& run = harness.make(programDirectory.path());

    Main(run);

    // An ASSERT, because the lines below call first(), which needs at least one prompt in the
    // list.
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, QStringLiteral("The ini file does not exist! \rContact Help Desk."));
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Warning);
    EXPECT_TRUE(run.isEnded());
    EXPECT_TRUE(run.endedInFailure()) << "a condition to mend is a script error too";
    EXPECT_TRUE(sent->isEmpty());
    EXPECT_FALSE(run.frmPTA);
}

TEST_F(DialogRun, ATerminalThatDropsTheConnectionMidRunEndsItWithOneClearMessage)
{
    QFile demo(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // The added directive starts with a line break of its own, so it stands on a separate line
    // even if the scenario file does not end with one.
    SimulatedCentralSystem dropping{parseScenario(demo.readAll() + "\ndrop-after 0\n", QStringLiteral("dropping.scn"))};
    harness.attach = [&] { return std::make_unique<InProcessLink>(dropping); };
    RunContext& run = harness.make(programDirectory.path());
    const QByteArray iniBefore = readBytes(iniPath);

    Main(run);

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, kConnectionLost) << "the link's message, not the office check's";
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Critical);
    expectEndedByBrokenLink(run);
    EXPECT_EQ(readBytes(iniPath), iniBefore);
}

namespace {

// Acts on the TST selection dialog once start-up has opened it.
void whenSelecting(std::function<void(FrmSelectTST&)> act)
{
    // The dialog is modal and holds Main until it is closed, so the answer has to come from a
    // timer that fires in the dialog's own event loop. If the dialog is not up and visible after 5
    // ms, the function arms itself again with a copy of the action, and goes on so until it finds
    // one. Call it before Main; called afterwards it would come too late.
    QTimer::singleShot(5, [act = std::move(act)] {
        auto* dialog = qobject_cast<FrmSelectTST*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            act(*dialog);
        else
            whenSelecting(act);
    });
}

Scenario shippedScenario(const char* name)
{
    return loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QLatin1String(name) + QStringLiteral(".scn"));
}

// several-tsts without its FP elements: neither the MCO segment nor a chosen TST names a
// form of payment, so the dialog's box is open for the agent to type one.
Scenario scenarioWithoutFormOfPayment()
{
    // EXPECT rather than ASSERT, since the ASSERT macros return without a value and so cannot be
    // used in a function that returns a Scenario.
    QFile file(QStringLiteral(PTA_SOURCE_DIR "/scenarios/several-tsts.scn"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray scenario = file.readAll();
    // The lines are matched to the letter, line break included. A line worded differently in the
    // scenario would stay in without any error here, and the tests that expect an empty box would
    // then fail.
    scenario.replace("element FP CASH TST=1,3\n", "").replace("element FP CHECK TST=2\n", "");
    return parseScenario(scenario, QStringLiteral("no-fp.scn"));
}

// Only arms the answer and returns at once; the row is selected later, while Main waits in the
// dialog.
void chooseFirstTST()
{
    whenSelecting([](FrmSelectTST& dialog) {
        dialog.lstTST->item(0)->setSelected(true);
        dialog.cmdOK->click();
    });
}

} // namespace

TEST_F(DialogRun, TwoStoredFaresChosenGiveTheirSummedTotalAndTwoFormsOfPaymentWithTheirAmounts)
{
    SimulatedCentralSystem fares{shippedScenario("forms-of-payment")};
    harness.attach = [&] { return std::make_unique<InProcessLink>(fares, sent); };
    RunContext& run = harness.make(programDirectory.path());
    // Both rows are picked before OK, so the run goes on with two TSTs; rows 0 and 1 of the list
    // are the TSTs numbered 1 and 2 checked below.
    whenSelecting([](FrmSelectTST& dialog) {
        dialog.lstTST->item(0)->setSelected(true);
        dialog.lstTST->item(1)->setSelected(true);
        dialog.cmdOK->click();
    });

    Main(run);

    ASSERT_FALSE(run.isEnded());
    ASSERT_TRUE(run.frmPTA);
    FrmPTA& form = ptaForm(run);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtPTA->toPlainText(), QStringLiteral("SEK2800/TAX SEK200YQ"));
    EXPECT_EQ(form.txtPWCT->text(), QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE"));
    EXPECT_EQ(run.arrSelectedTSTs, (QStringList{"1", "2"}));
    // The recorded form of payment carries each fare's amount, and the two agree with the total in
    // the dialog: 1000 + 2000 is 3000, as is 2800 + 200 of tax.
    EXPECT_EQ(run.mcoInfo->strFormOfPayment, QStringLiteral("CASH/1000+CHECK/2000"));
    EXPECT_EQ(run.strFormOfPaymentShown, form.txtFormOfPayment->text());
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    EXPECT_FALSE(run.frmWorking);
    QTest::keyClick(form.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(DialogRun, CancellingTheChoiceOfStoredFaresEndsTheProgramAtOnceWithNothingShown)
{
    SimulatedCentralSystem fares{shippedScenario("several-tsts")};
    harness.attach = [&] { return std::make_unique<InProcessLink>(fares, sent); };
    RunContext& run = harness.make(programDirectory.path());
    const QByteArray iniBefore = readBytes(iniPath);
    whenSelecting([](FrmSelectTST& dialog) { dialog.cmdCancel->click(); });

    Main(run);

    EXPECT_TRUE(run.isEnded());
    // Cancelling here differs from Esc in the PTA dialog, which does count as ending in order.
    EXPECT_FALSE(run.endedInOrder());
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    ASSERT_FALSE(sent->isEmpty());
    EXPECT_EQ(sent->last().text, QStringLiteral("TQT")) << "nothing follows the TST list";
    EXPECT_EQ(readBytes(iniPath), iniBefore);
}

TEST_F(DialogRun, AStoredFareWithoutAmountIsRefusedAndTheRunEndsInOrder)
{
    // No selection is armed for this booking, so the run has to come to its refusal without the
    // TST dialog; one that opened would wait with nobody to answer it.
    SimulatedCentralSystem fares{shippedScenario("nofare")};
    harness.attach = [&] { return std::make_unique<InProcessLink>(fares, sent); };
    RunContext& run = harness.make(programDirectory.path());

    Main(run);

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text,
              QStringLiteral("The script can not handle NOFARE TST's.\rThe script will terminate!"));
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_FALSE(run.frmPTA);
}

TEST_F(DialogRun, AnMCOSegmentWithoutFormOfPaymentShowsTheChosenFaresOwnAndThePTACanBeIssued)
{
    // `shown` is what the dialog's box holds and `recorded` what the MCO information keeps. They
    // differ once two fares are chosen: CASH+CHECK in the box, CASH/1000+CHECK/2000 with the
    // amounts in the record.
    struct Case {
        const char* scenario;
        QList<int> rows;
        const char* shown;
        const char* recorded;
    };
    // several-tsts ships without a form of payment on its MCO segment; forms-of-payment
    // is taken without it.
    const QList<Case> cases{
        {"several-tsts", {0}, "CASH", "CASH"},
        {"forms-of-payment", {0, 1}, "CASH+CHECK", "CASH/1000+CHECK/2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        QFile file(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QLatin1String(c.scenario) + QStringLiteral(".scn"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Only the trailing field is cut and the line break is put back, so the segment stays in
        // the booking, without its form of payment.
        SimulatedCentralSystem fares{
            parseScenario(file.readAll().replace(" FP=CASH\n", "\n"), QStringLiteral("fp.scn"))};
        // Both cases share one fixture, so the entries and prompts of the first are cleared here;
        // otherwise the count of TTU entries and the check for prompts would take in the earlier
        // run.
        sent->clear();
        harness.prompt = ScriptedPrompt();
        harness.attach = [&] { return std::make_unique<InProcessLink>(fares, sent); };
        RunContext& run = harness.make(programDirectory.path());
        // The rows are captured by value, so the action does not depend on the loop variable when
        // the timer calls it.
        whenSelecting([rows = c.rows](FrmSelectTST& dialog) {
            for (const int row : rows)
                dialog.lstTST->item(row)->setSelected(true);
            dialog.cmdOK->click();
        });

        Main(run);

        ASSERT_TRUE(run.frmPTA);
        FrmPTA& form = ptaForm(run);
        EXPECT_EQ(form.txtFormOfPayment->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(form.txtFormOfPayment->isEnabled());
        EXPECT_EQ(run.strFormOfPaymentShown, QString::fromLatin1(c.shown));
        EXPECT_EQ(run.mcoInfo->strFormOfPayment, QString::fromLatin1(c.recorded));
        ASSERT_TRUE(form.cmdOK->isEnabled()) << "OK is the agent's to press";
        // Return goes to whichever widget has the focus, so this also shows that OK can be reached
        // without moving to the button.
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);

        EXPECT_TRUE(run.endedInOrder());
        for (const PromptRequest& shown : harness.prompt.shown())
            ADD_FAILURE() << shown.text.toStdString();
        const QStringList entries = InProcessLink::texts(*sent);
        EXPECT_EQ(entries.filter(QRegularExpression(QStringLiteral("^TTU/T1/"))).size(), 1)
            << entries.join(QLatin1Char('\n')).toStdString();
        // Done here as well as in TearDown, because this pass's `fares` is destroyed at the
        // closing brace and the next pass makes a new run. The run is dropped while its host still
        // exists.
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// The run on a booking where neither the MCO segment nor a chosen TST names a form of
// payment, up to the dialog, where the agent types one.
class OpenFormOfPayment : public DialogRun {
protected:
    // The base SetUp has to come first: it assigns harness.attach too, and in the other order it
    // would put the demo booking back.
    void SetUp() override
    {
        DialogRun::SetUp();
        harness.attach = [this] { return std::make_unique<InProcessLink>(fares, sent); };
    }

    // Returns with the dialog open and the first stored fare chosen. The answer to the TST dialog
    // is armed before Main, which would otherwise wait in it.
    FrmPTA& showDialog()
    {
        RunContext& run = harness.make(programDirectory.path());
        chooseFirstTST();
        Main(run);
        EXPECT_TRUE(run.frmPTA);
        return ptaForm(run);
    }

    // The run ended with the PTA issued whole, its FP element holding `payment`.
    void expectIssuedWith(const QString& payment)
    {
        // Call it after OK has been pressed. Each prompt that appeared is reported as a failure
        // with its own text, which says more than a bare count would.
        EXPECT_TRUE(harness.run->endedInOrder());
        for (const PromptRequest& shown : harness.prompt.shown())
            ADD_FAILURE() << shown.text.toStdString();
        for (const InProcessLink::SentEntry& entry : *sent)
            EXPECT_FALSE(entry.display.endsWith(QLatin1String("TOO LONG"))) << entry.text.toStdString();
        const QStringList entries = InProcessLink::texts(*sent);
        // The filter looks for the text anywhere in an entry. The slash after the payment closes
        // it off, so for CASH an entry with FPO/PT/CASHX/ does not count, and a shortened payment
        // is not found either.
        EXPECT_EQ(entries.filter(QStringLiteral("FPO/PT/") + payment + QStringLiteral("/")).size(), 1)
            << entries.join(QLatin1Char('\n')).toStdString();
    }

    // Built along with the fixture, before SetUp runs, so it is ready when the lambda there refers
    // to it.
    SimulatedCentralSystem fares{scenarioWithoutFormOfPayment()};
};

} // namespace

TEST_F(OpenFormOfPayment, WithNoFormOfPaymentAnywhereTheAgentTypesOneAndThePTAIsIssuedWithIt)
{
    FrmPTA& form = showDialog();

    EXPECT_TRUE(form.txtFormOfPayment->text().isEmpty());
    ASSERT_TRUE(form.txtFormOfPayment->isEnabled()) << "the one field OK waits for is the agent's to fill";
    EXPECT_FALSE(form.cmdOK->isEnabled());
    form.txtFormOfPayment->setFocus();
    // Typed in small letters on purpose: the entry is expected to hold CASH in capitals.
    QTest::keyClicks(form.txtFormOfPayment, QStringLiteral("cash"));
    ASSERT_TRUE(form.cmdOK->isEnabled());
    QTest::keyClick(form.txtFormOfPayment, Qt::Key_Return);

    expectIssuedWith(QStringLiteral("CASH"));
}

// The open box has its room like every text the dialog sends: a long paste stops there,
// and the PTA goes out whole instead of its FP element being refused after the TK and
// FO went in.
TEST_F(OpenFormOfPayment, APasteStopsAtTheBoxsRoomAndThePTAIsIssuedWhole)
{
    FrmPTA& form = showDialog();
    ASSERT_TRUE(form.txtFormOfPayment->isEnabled());

    form.txtFormOfPayment->setFocus();
    // Five characters a thousand times make 5000, far beyond the 512 that the box is expected to
    // stay under.
    QApplication::clipboard()->setText(QStringLiteral("CASH ").repeated(1000));
    QTest::keySequence(form.txtFormOfPayment, QKeySequence::Paste);
    // The cut may fall just after a space. With room for 200 characters, say, 40 whole repeats
    // would fit and the last character would be a space, which is not expected in the entry.
    const QString payment = form.txtFormOfPayment->text().trimmed();
    EXPECT_GT(payment.size(), 100);
    EXPECT_LT(payment.size(), 512);
    ASSERT_TRUE(form.cmdOK->isEnabled());
    QTest::keyClick(form.txtFormOfPayment, Qt::Key_Return);

    expectIssuedWith(payment);
}

TEST_F(DialogRun, TypingAndPastingStopWhereTheHostsRoomForTheTextEnds)
{
    RunContext& run = harness.make(programDirectory.path());
    Main(run);
    ASSERT_TRUE(run.frmPTA);
    FrmPTA& form = ptaForm(run);
    ASSERT_TRUE(form.chkOP->isChecked());
    const QString pasted(10000, QLatin1Char('X'));
    // One list for two kinds of widget: the first two are line edits, the last is a plain text
    // edit. The reader below relies on this, as it takes whatever is not a QLineEdit to be a
    // QPlainTextEdit.
    for (QWidget* field : {static_cast<QWidget*>(form.txtOPText), static_cast<QWidget*>(form.txtPWCT),
                           static_cast<QWidget*>(form.txtPTA)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        QApplication::clipboard()->setText(pasted);
        // The booking may already have proposed a text, so it is selected first and the paste
        // replaces it.
        QTest::keySequence(field, QKeySequence::SelectAll);
        QTest::keySequence(field, QKeySequence::Paste);
        const auto text = [field] {
            if (auto* line = qobject_cast<QLineEdit*>(field))
                return line->text();
            return static_cast<QPlainTextEdit*>(field)->toPlainText();
        };
        // The room is measured from what the paste left rather than written down, and need not be
        // the same for each field. With a room of 200, the Y leaves 200, Backspace gives 199 and
        // the Z makes it 200 again.
        const qsizetype room = text().size();
        EXPECT_GT(room, 100);
        EXPECT_LT(room, 512);
        QTest::keyClick(field, Qt::Key_Y);
        EXPECT_EQ(text().size(), room) << "a full field takes no more";
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(text().size(), room - 1) << "and is shortened as ever";
        QTest::keyClick(field, Qt::Key_Z);
        EXPECT_EQ(text().size(), room);
    }

    // The fields are still full at this point, since the last key typed in each filled the place
    // that Backspace had freed. The entries are therefore sent at their greatest length.
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);

    // Every text as long as the dialog let it be, and the host took each entry.
    EXPECT_TRUE(harness.prompt.shown().isEmpty()) << harness.prompt.shown().first().text.toStdString();
    EXPECT_TRUE(run.endedInOrder());
}
