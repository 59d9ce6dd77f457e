/*
 * Drives PerformUpdates over a simulated host and compares what was sent, what was shown and how
 * the run ended. The fixture loads a booking, fills the records, proposes the dialog's choices and
 * switches on the optional steps; a test then alters records, choices or host rules and calls
 * perform. The full road changes existing elements, enters new ones in a joined entry, updates the
 * TSTs, prints, transmits, queues and returns to the panel. Later tests refuse an entry or drop
 * the link on that road and check what remains of it.
 */
#include "BrokenLink.h"
#include "UpdateRun.h"

#include "context/RunEnded.h"
#include "flow/PerformUpdates.h"
#include "host/HostSession.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTInfo.h"

#include <QFile>

namespace {

// The wording, with its space before the exclamation mark and its line break, is compared as a
// whole with the box shown for the not-queued scenario.
const QString kNotQueuedQuestion =
    QStringLiteral("PNR was not Queued correctly ! \r\nPress 'OK' to continue or 'Cancel' to terminate.");
const QString kTST1Update = QStringLiteral("TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE/NVA16MAR");
// One entry holding three elements, each closed by a semicolon. The figures in the last remark are
// for one passenger and agree with the others: fare 5000 + tax 300 + fee 75 = 5375, where 300 is
// SEK200YQ + SEK100SE and 75 is half of SEK150XP. The remark before it has the amounts for both
// passengers: 10000, 400 and 200.
const QString kNewElements = QStringLiteral(
    "FO117-1234567890/STO/80246878/P1-2/S3-4;RMPTA TTL SEK10000/TAX SEK400YQ, SEK200SE + SEK150XP/P1-2/S3-4;"
    "RM*FARE:5375,TAX:300,PTA:75/P1-2/S3-4;");

// The demo booking with its records and dialog as start-up leaves them, every option
// that sends something set.
class UpdateSequence : public UpdateRun {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because prepare writes to the run and its records.
        UpdateRun::SetUp();
        prepare();
    }

    // Tests change the choices after this call, since propose sets them up from the records. The
    // three settings stand for the entries PRT/RT, BTR and TQTP; with a setting off, its entry is
    // not sent.
    void prepare()
    {
        fillDemo();
        propose();
        Settings& settings = *run->settings;
        settings.blnPrintPNR = true;
        settings.blnSendBOR = true;
        settings.blnPanelMode = true;
    }

    // Puts a host rule on the demo booking and prepares anew. A test that needs both a rule and
    // its own choices must call this first and set the choices afterwards.
    void loadDemoWith(const char* rule)
    {
        loadShippedWith("demo", rule);
        prepare();
    }

    void perform()
    {
        // RunEnded is the way a run leaves the sequence early and is no error here. An exception
        // of another type passes through and fails the test, and the check below demands an ended
        // run whether PerformUpdates threw or returned.
        try {
            PerformUpdates(*run, choices);
        } catch (const RunEnded&) {
        }
        EXPECT_TRUE(run->isEnded());
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const PromptRequest& request : harness.prompt.shown())
            texts.append(request.text);
        return texts;
    }
};

TEST_F(UpdateSequence, TheDemoPTAIsWrittenUpdatedPrintedTransmittedQueuedAndTheRunEnds)
{
    perform();

    // With the proposal untouched, elements 7 and 9 are changed in place, while the FO and the two
    // remarks are new and share one entry.
    EXPECT_EQ(sentTexts(), (QStringList{QStringLiteral("7/OK/CPHSK0001"), QStringLiteral("9/O/PT/CASH"), kNewElements,
                                        kTST1Update, QStringLiteral("PRT/RT"), QStringLiteral("BTR"),
                                        QStringLiteral("QE/CPHSK0001/80"), QStringLiteral("TQTP")}));
    EXPECT_TRUE(harness.prompt.shown().isEmpty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run->endedInOrder());
    // Three of the eight entries show up here as transmissions: the print, the back-office one and
    // the queueing. The other five are absent from the list.
    EXPECT_EQ(central->transmissions(), (QStringList{QStringLiteral("PRINT RT"), QStringLiteral("BT ABC123"),
                                                     QStringLiteral("QE ABC123 CPHSK0001 80")}));
    const QString dump = central->dump();
    for (const char* line : {"  7 TK OK/CPHSK0001", "  9 FP O/PT/CASH/T1", " 12 RM PWCT SK AT ARN/S3-4",
                             " 13 FO 117-1234567890/STO/80246878/P1-2/S3-4", "PTA     FIF/FASEK5000"})
        EXPECT_TRUE(dump.contains(QString::fromLatin1(line))) << line << "\n" << dump.toStdString();
}

// Notes the step the status names as each entry leaves for the host.
class StatusAtEachEntry final : public HostLink {
public:
    // Takes over the inner link but keeps references to the status and the list, so both must live
    // until the last entry has been sent.
    StatusAtEachEntry(std::unique_ptr<HostLink> inner, const RecordedUpdateStatus& status, QStringList& seen)
        : m_inner(std::move(inner)), m_status(status), m_seen(seen)
    {
    }
    HostReply send(SendMode mode, const QString& entry) override
    {
        // Noted before the entry is passed on, so the list shows the step that was set when the
        // entry left, not one set after the reply. Four characters are enough to tell the entries
        // apart: "QE/CPHSK0001/80" becomes "QE/C", and the shorter "BTR" stays whole.
        m_seen.append(entry.left(4) + QStringLiteral(" <- ") + m_status.step);
        return m_inner->send(mode, entry);
    }
    std::optional<QJsonObject> activePnr() override { return m_inner->activePnr(); }

private:
    std::unique_ptr<HostLink> m_inner;
    const RecordedUpdateStatus& m_status;
    QStringList& m_seen;
};

TEST_F(UpdateSequence, TheStatusNamesEachStepBeforeItsEntryLeavesWithTheWaitCursorUpUntilTheEnd)
{
    QStringList seen;
    // The wrapper sits around a link to the same host and the same list of sent entries, so the
    // booking prepared in SetUp is still the one updated.
    run->hostSession = std::make_unique<HostSession>(
        std::make_unique<StatusAtEachEntry>(std::make_unique<InProcessLink>(*central, sent), status, seen));
    // Set by hand beforehand, so that the final check proves the sequence cleared it; a flag that
    // was false from the start would prove nothing.
    status.busy = true;

    perform();

    // The two element changes share one step text, while the TST step also counts its updates,
    // here 1 of 1.
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("7/OK <- Changing the booking's elements..."),
                        QStringLiteral("9/O/ <- Changing the booking's elements..."),
                        QStringLiteral("FO11 <- Entering the new elements..."),
                        QStringLiteral("TTU/ <- Updating the TSTs (1 of 1)..."),
                        QStringLiteral("PRT/ <- Printing the booking..."),
                        QStringLiteral("BTR <- Sending the back-office transmission..."),
                        QStringLiteral("QE/C <- Queueing the booking..."),
                        QStringLiteral("TQTP <- Returning to the TST panel..."),
                    }));
    EXPECT_FALSE(status.busy);
}

// Shows where a choice ends up. The commission 5 becomes "10/5", the BOR text becomes its own RM*
// remark, and the MCO number gets the prefix 117-. An office such as FRALH0101, with LH0 after its
// first three letters, turns CASH into CASHAGT and adds the PLS ACK remark. With the three
// settings off, the queue entry is the last one.
TEST_F(UpdateSequence, WritesTheAgentsChoices)
{
    choices.strPTATotal = QStringLiteral("SEK10000");
    choices.strRMBORInfo = QStringLiteral("REF 1");
    choices.strCommission = QStringLiteral("5");
    choices.strMCONumber = QStringLiteral("1234567899");
    choices.strOfficeID = QStringLiteral("FRALH0101");
    choices.strQueueCat = QStringLiteral("80C2");
    run->settings->blnSendBOR = false;
    run->settings->blnPrintPNR = false;
    run->settings->blnPanelMode = false;

    perform();

    EXPECT_EQ(sentTexts(),
              (QStringList{QStringLiteral("7/OK/FRALH0101"), QStringLiteral("10/5"), QStringLiteral("9/O/PT/CASHAGT"),
                           QStringLiteral("FO117-1234567899/STO/80246878/P1-2/S3-4;RM*REF 1/P1-2/S3-4;"
                                          "RMPTA TTL SEK10000 + SEK150XP/P1-2/S3-4;"
                                          "RMPLS ACK PTA FROM STOXX2100 TO FRALH0101/P1-2/S3-4;"
                                          "RM*FARE:5375,TAX:300,PTA:75/P1-2/S3-4;"),
                           kTST1Update, QStringLiteral("QE/FRALH0101/80C2")}));
}

// The lower-case counterpart of the office above: the match on LH0 heeds case, so CASH stays as it
// is and no PLS ACK remark is entered. Joining the entries searches them all at once.
TEST_F(UpdateSequence, AnOfficeWithLH0InLowerCaseIsNoLHOffice)
{
    choices.strOfficeID = QStringLiteral("fralh0101");

    perform();

    EXPECT_TRUE(sentTexts().contains(QStringLiteral("9/O/PT/CASH")));
    EXPECT_FALSE(sentTexts().join(QString()).contains(QStringLiteral("PLS ACK")));
}

// A case expects a change entry, a new remark in the joined entry, or neither; no case has both.
struct PWCTCase {
    const char* name;
    const char* numberInBooking; // "" when the booking has no PWCT remark
    const char* dialogText;
    const char* change; // the change entry, or nullptr
    bool created;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one UpdateSequence already has.
class PWCTRemark : public UpdateSequence, public ::testing::WithParamInterface<PWCTCase> {};

TEST_P(PWCTRemark, IsLeftChangedOrCreatedAsTheDialogSays)
{
    const PWCTCase& c = GetParam();
    run->pnrInfo->strRMPWCTNumber = QString::fromLatin1(c.numberInBooking);
    // Without a number there must be no old text either, or the records would describe a remark
    // that the booking does not have.
    if (run->pnrInfo->strRMPWCTNumber.isEmpty())
        run->pnrInfo->strRMPWCTAction.clear();
    choices.strPWCT = QString::fromLatin1(c.dialogText);

    perform();

    const QStringList texts = sentTexts();
    // The caret keeps out entries that merely contain "12/" further on.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^12/"))),
              c.change ? QStringList{QString::fromLatin1(c.change)} : QStringList());
    // The joined entry follows the changes to existing elements. Entries 7/ and 9/ put it at index
    // 2, and a change entry for the remark moves it to index 3.
    const QString joined = texts.at(c.change ? 3 : 2);
    EXPECT_EQ(
        joined.contains(QStringLiteral("RMPWCT ") + QString::fromLatin1(c.dialogText) + QStringLiteral("/P1-2/S3-4;")),
        c.created)
        << joined.toStdString();
}

// "Unchanged" repeats the text of the booking's remark 12, so nothing is sent for it.
// "NewFromTheProposal" has no number to change and must therefore enter a new RMPWCT element.
INSTANTIATE_TEST_SUITE_P(Cases, PWCTRemark,
                         ::testing::Values(PWCTCase{"Unchanged", "12", "SK AT ARN", nullptr, false},
                                           PWCTCase{"Changed", "12", "SK AT CPH A/P BEFORE DEPARTURE",
                                                    "12/PWCT SK AT CPH A/P BEFORE DEPARTURE", false},
                                           PWCTCase{"NewFromTheProposal", "", "SK AT ARN A/P BEFORE DEPARTURE", nullptr,
                                                    true}),
                         [](const ::testing::TestParamInfo<PWCTCase>& info) { return std::string(info.param.name); });

// An empty office has three effects: the TK entry is a bare "7/OK", the transmission is BT instead
// of BTR, and no QE entry follows it. The list is cut from PRT/RT on, since the entries before
// that are not at issue.
TEST_F(UpdateSequence, WithoutAnOfficeTheBookingIsNotQueuedAndTheTransmissionNotRetained)
{
    choices.strOfficeID.clear();

    perform();

    EXPECT_EQ(sentTexts().mid(sentTexts().indexOf(QStringLiteral("PRT/RT"))),
              (QStringList{QStringLiteral("PRT/RT"), QStringLiteral("BT"), QStringLiteral("TQTP")}));
    EXPECT_EQ(sentTexts().first(), QStringLiteral("7/OK"));
}

// Four of the eight entries drop out: TTU through the agent's choice, and PRT, BTR and TQTP
// through the settings. Queueing depends on none of these boxes, so QE stays and ends the
// sequence.
TEST_F(UpdateSequence, TheBoxesDecideTheTSTUpdatePrintTransmissionAndPanel)
{
    choices.blnTSTNoUpdate = true;
    run->settings->blnPrintPNR = false;
    run->settings->blnSendBOR = false;
    run->settings->blnPanelMode = false;

    perform();

    EXPECT_EQ(sentTexts(), (QStringList{QStringLiteral("7/OK/CPHSK0001"), QStringLiteral("9/O/PT/CASH"), kNewElements,
                                        QStringLiteral("QE/CPHSK0001/80")}));
}

// The box text the agent leaves behind, and the form of payment expected in the new FP element.
struct PaymentCase {
    const char* name;
    const char* box;
    const char* expectedFP;
};

class CombinedPayment : public UpdateSequence, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(CombinedPayment, StaysUnlessTheBoxNoLongerShowsWhatStartUpPutThere)
{
    // With no FP element in the booking, the form of payment goes into the joined entry as
    // "FPO/PT/..." instead of changing element 9.
    run->pnrInfo->blnFPExists = false;
    run->mcoInfo->strFormOfPayment = QStringLiteral("CASH/5000+CHECK/2000");
    // The box shows CASH+CHECK without the amounts. If it still holds that text, the stored
    // CASH/5000+CHECK/2000 is written and the amounts survive; if it holds CHECK, the agent has
    // changed it and the box's own text is written.
    run->strFormOfPaymentShown = QStringLiteral("CASH+CHECK");
    choices.strFormOfPayment = QString::fromLatin1(GetParam().box);

    perform();

    const QString joined = sentTexts().at(2);
    EXPECT_TRUE(joined.contains(QStringLiteral(";FPO/PT/") + QString::fromLatin1(GetParam().expectedFP)
                                + QStringLiteral("/P1-2/S3-4;")))
        << joined.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, CombinedPayment,
                         ::testing::Values(PaymentCase{"Unchanged", "CASH+CHECK", "CASH/5000+CHECK/2000"},
                                           PaymentCase{"ChangedInTheBox", "CHECK", "CHECK"}),
                         [](const ::testing::TestParamInfo<PaymentCase>& info) {
                             return std::string(info.param.name);
                         });

// A host rule that refuses one entry, the error the agent must see, and the start of the entry
// that must be the last one sent.
struct Rejection {
    const char* name;
    const char* rule;
    ErrorDef error;
    const char* lastSent;
};

class RejectedStep : public UpdateSequence, public ::testing::WithParamInterface<Rejection> {};

TEST_P(RejectedStep, ShowsItsTextOnceSendsNothingAfterAndKeepsWhatWasSentBefore)
{
    loadDemoWith(GetParam().rule);
    // The TST's FV and FM differ from the MCO, so that both are changed.
    TSTInfo& tst = run->tstCollection().item(QStringLiteral("1"));
    tst.strFVElementValue = QStringLiteral("DY");
    tst.strFMElementValue = QStringLiteral("7");
    // The case that refuses the second TST needs one. It is a copy of the first under number 2, so
    // that TTU/T1 is accepted before TTU/T2 is refused.
    if (QString::fromLatin1(GetParam().lastSent).startsWith(QStringLiteral("TTU/T2"))) {
        TSTInfo second = tst;
        second.strTSTNum = QStringLiteral("2");
        run->tstCollection().add(second, second.strTSTNum);
    }
    // Differs from the booking's SK AT ARN, so that a 12/ entry is sent and can be refused. It is
    // set after loadDemoWith, which proposes the choices anew.
    choices.strPWCT = QStringLiteral("SK AT CPH");

    perform();

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    const PromptRequest& shown = harness.prompt.shown().first();
    EXPECT_EQ(shown.text, GetParam().error.text);
    EXPECT_EQ(shown.style, GetParam().error.style);
    EXPECT_EQ(shown.title, kScriptTitle);
    ASSERT_FALSE(sent->isEmpty());
    // The last entry being the refused one shows that nothing followed the refusal.
    EXPECT_TRUE(sentTexts().last().startsWith(QString::fromLatin1(GetParam().lastSent)))
        << sentTexts().last().toStdString();
    EXPECT_TRUE(run->endedInOrder());
    // When the TK change itself is refused, it is the single entry sent and there is no earlier
    // change to look for. In the other cases the TK change came before the refusal and must still
    // be in the booking.
    if (sent->size() > 1) {
        EXPECT_TRUE(central->dump().contains(QStringLiteral("  7 TK OK/CPHSK0001"))) << "the changes before stay";
    }
}

// Some rules carry a host text after the arrow and some do not; the box is expected to show the
// step's own error in both kinds.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedStep,
    ::testing::Values(Rejection{"TK", "reject once 7/*", Err::UpdateTK.rejected(), "7/"},
                      Rejection{"PWCT", "reject once 12/*", Err::UpdatePWCT.rejected(), "12/"},
                      Rejection{"FV", "reject once 11/*", Err::UpdateFV.rejected(), "11/"},
                      Rejection{"FM", "reject once 10/*", Err::UpdateFM.rejected(), "10/"},
                      Rejection{"FP", "reject once 9/*", Err::UpdateFP.rejected(), "9/"},
                      Rejection{"JoinedEntry", "reject once FO* => CHECK FORMAT", Err::EnterElements.rejected(), "FO"},
                      Rejection{"SecondTSTUpdate", "reject once TTU/T2* => TST LOCKED", Err::UpdateTST.rejected(),
                                "TTU/T2"},
                      Rejection{"Print", "reject once PRT/*", Err::PrintPNR.rejected(), "PRT/"},
                      Rejection{"BackOffice", "reject once BT* => BT NOT ALLOWED", Err::SendBT.rejected(), "BT"}),
    [](const ::testing::TestParamInfo<Rejection>& info) { return std::string(info.param.name); });

// The host carries out an entry whole or not at all, so the pieces of a remark cut into
// several go out in one: a refused entry leaves the booking with the whole PTA total or
// none of it, never its first half.
TEST_F(UpdateSequence, ARefusedEntryLeavesNoHalfOfACutRemarkInTheBooking)
{
    QStringList taxes;
    // Makes SEK1001YQ to SEK1014YQ: the tax number is padded to two digits, so the pieces have
    // equal length and differ from one another. With "SEK10000/TAX " in front and the separators
    // between, the total is 165 characters long, which makes the host remark one that has to be
    // cut.
    for (int tax = 1; tax <= 14; ++tax)
        taxes.append(QStringLiteral("SEK10%1YQ").arg(tax, 2, 10, QLatin1Char('0')));
    const QString total = QStringLiteral("SEK10000/TAX ") + taxes.join(QStringLiteral(", "));
    const struct {
        const char* name;
        const char* hostFault;
        bool remarkKept;
    } cases[] = {
        {"nothing refused", "", true},
        {"the entry with its first half refused", "reject once *PTA TTL* => CHECK FORMAT", false},
        {"the entry with its second half refused", "reject once *SEK1014YQ* => CHECK FORMAT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prompt for each round, so that the boxes of the round before are not counted in
        // this one.
        harness.prompt = ScriptedPrompt();
        loadDemoWith(c.hostFault);
        choices.strPTATotal = total;

        perform();

        const QString display = booking();
        const std::string entries = sentTexts().join(QLatin1Char('\n')).toStdString();
        // This looks for the start of the remark and the next check for its end. Both are held
        // against the same flag, so a booking with just one half fails whichever half was refused.
        EXPECT_EQ(display.contains(QStringLiteral("RM PTA TTL SEK10000/TAX SEK1001YQ, ")), c.remarkKept) << entries;
        EXPECT_EQ(display.contains(QStringLiteral("SEK1014YQ + SEK150XP/P1-2/S3-4")), c.remarkKept) << entries;
        EXPECT_EQ(shownTexts(), c.remarkKept ? QStringList() : QStringList{Err::EnterElements.rejected().text});
        EXPECT_TRUE(run->endedInOrder());
    }
}

TEST_F(UpdateSequence, CancelToTheQueueQuestionEndsTheRunBeforeThePanel)
{
    choices.strQueueCat = QStringLiteral("8X");
    // The answer must be waiting before perform, because the question comes up in the middle of
    // the sequence.
    harness.prompt.answerNext(PromptAnswer::Cancel);

    perform();

    EXPECT_TRUE(sentTexts().last().startsWith(QStringLiteral("QE/"))) << "no TQTP after the cancelled question";
    EXPECT_EQ(harness.prompt.shown().size(), 1);
}

// The box's message and its details are checked apart: the message belongs to the failure, the
// details to the steps before it.
struct HalfWayCase {
    const char* name;
    const char* hostFault;
    QString shown;
    QString details;
};

const QString kWorkingCopyHoldsThem =
    QStringLiteral("The booking's working copy holds these changes until you end or ignore the booking.");

// A failure half-way keeps its own message; the box's details say what the steps
// before it left in the booking, which the host does not undo.
TEST_F(UpdateSequence, AFailureHalfWayNamesTheStepsCarriedOutAndWhereTheyAre)
{
    // The first case has no finished step and reads "nothing."; the next ones list the finished
    // steps in order. With "drop-after 6" the entries 7/, 9/, FO, TTU, PRT and BTR are answered
    // and the seventh, QE, is lost. By then BTR has ended the booking, so the closing sentence is
    // no longer the one about the working copy.
    const HalfWayCase cases[] = {
        {"the TK change refused", "reject once 7/OK*", Err::UpdateTK.rejected().text,
         QStringLiteral(
             "Carried out before the failure: nothing.\r"
             "Under way when it failed: Changing the booking's elements (what it had carried out stays as well).\r\r")
             + kWorkingCopyHoldsThem},
        {"the joined entry refused", "reject once FO*", Err::EnterElements.rejected().text,
         QStringLiteral(
             "Carried out before the failure:\r- Changing the booking's elements\r"
             "Under way when it failed: Entering the new elements (what it had carried out stays as well).\r\r")
             + kWorkingCopyHoldsThem},
        {"the TST update refused", "reject once TTU/*", Err::UpdateTST.rejected().text,
         QStringLiteral(
             "Carried out before the failure:\r- Changing the booking's elements\r- Entering the new elements\r"
             "Under way when it failed: Updating the TSTs (what it had carried out stays as well).\r\r")
             + kWorkingCopyHoldsThem},
        {"the link lost at the queueing", "drop-after 6", kConnectionLost,
         QStringLiteral(
             "Carried out before the failure:\r- Changing the booking's elements\r- Entering the new elements\r"
             "- Updating the TSTs\r- Printing the booking\r- Sending the back-office transmission\r"
             "Under way when it failed: Queueing the booking (what it had carried out stays as well).\r\r"
             "The back-office transmission ended the booking with the changes before it.")},
    };
    for (const HalfWayCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness.prompt = ScriptedPrompt();
        loadDemoWith(c.hostFault);

        perform();

        ASSERT_EQ(harness.prompt.shown().size(), 1);
        EXPECT_EQ(harness.prompt.shown().first().text, c.shown);
        EXPECT_EQ(harness.prompt.shown().first().details, c.details);
        EXPECT_TRUE(run->endedInOrder());
        EXPECT_TRUE(run->endedInFailure()) << "a refusal or a lost link is a failure, half-way or not";
    }
}

// Nothing failed, nothing to tell: a question on the way carries no details.
TEST_F(UpdateSequence, OKToTheQueueQuestionGoesOnToThePanel)
{
    // As no answer is queued here, the prompt's default lets the run go on, and TQTP is sent after
    // the question.
    choices.strQueueCat = QStringLiteral("8X");

    perform();

    EXPECT_EQ(sentTexts().last(), QStringLiteral("TQTP"));
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_TRUE(harness.prompt.shown().first().details.isEmpty());
}

} // namespace

namespace {

// A scenario's name, the one text it must show and the last entry it must send.
struct ShippedRoad {
    const char* scenario;
    QString shown;
    const char* lastSent;
};

class ShippedRejection : public UpdateSequence, public ::testing::WithParamInterface<ShippedRoad> {};

// The roads an agent rehearses in the training terminal with the shipped scenarios.
TEST_P(ShippedRejection, EndsWithTheScenariosRefusal)
{
    load(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QString::fromLatin1(GetParam().scenario)
         + QStringLiteral(".scn"));
    // Prepared again after loading, as the records filled in SetUp were for the demo booking.
    prepare();

    perform();

    ASSERT_EQ(shownTexts(), QStringList{GetParam().shown});
    EXPECT_EQ(sentTexts().last(), QString::fromLatin1(GetParam().lastSent));
    EXPECT_TRUE(run->endedInOrder());
}

// The two refusals end at the refused entry. The not-queued road raises a question instead of an
// error, and since it is answered with OK, the last entry is TQTP.
INSTANTIATE_TEST_SUITE_P(Cases, ShippedRejection,
                         ::testing::Values(ShippedRoad{"rejected-tst-update", Err::UpdateTST.rejected().text,
                                                       "TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE/NVA16MAR"},
                                           ShippedRoad{"rejected-bt", Err::SendBT.rejected().text, "BTR"},
                                           ShippedRoad{"not-queued", kNotQueuedQuestion, "TQTP"}));

} // namespace

namespace {

// The infant booking as start-up leaves it: an adult TST and an infant TST chosen from
// the list, no FP, FV or FM element yet, no PWCT remark.
class InfantUpdate : public UpdateSequence {
protected:
    void SetUp() override
    {
        // Calls the base set-up directly and skips that of UpdateSequence, because the records are
        // to be filled after the infant scenario is loaded.
        UpdateRun::SetUp();
        load(QStringLiteral(PTA_SOURCE_DIR "/scenarios/infant.scn"));
        fillDemo();
        PNRInfo& pnr = *run->pnrInfo;
        pnr.strTKElementNumber = QStringLiteral("5");
        pnr.strRMPWCTNumber.clear();
        pnr.strRMPWCTAction.clear();
        // With these flags off, FP, FV and FM are entered as new elements. Together with blnInf
        // below, each is entered twice, once as PAX and once as INF.
        pnr.blnFPExists = pnr.blnFVExists = pnr.blnFMExists = false;
        MCOInfo& mco = *run->mcoInfo;
        mco.strMCONumber = QStringLiteral("117-5556667778");
        mco.blnInf = true;
        mco.blnMultTST = true;
        mco.strPasAsso = QStringLiteral("1");
        mco.strINFPasAsso = QStringLiteral("1");
        mco.strSegAsso = QStringLiteral("2");
        mco.strTaxList = QStringLiteral("SEK200YQ");
        mco.dblMCOFee = 100;
        // Drops the demo's TSTs, so that the two added below are the whole collection.
        run->tstCollection() = TSTCollection();
        TSTInfo adult;
        adult.strTSTNum = QStringLiteral("1");
        adult.intNoNames = 1;
        adult.strPasAsso = QStringLiteral("1");
        adult.strFare = QStringLiteral("SEK5000");
        adult.strTaxList = QStringLiteral("SEK200YQ;");
        adult.strTotalFare = QStringLiteral("SEK5200");
        TSTInfo infant;
        infant.strTSTNum = QStringLiteral("2");
        infant.intNoNames = 1;
        infant.blnInf = true;
        infant.strFare = QStringLiteral("SEK500");
        infant.strTotalFare = QStringLiteral("SEK500");
        run->tstCollection().add(adult, adult.strTSTNum);
        run->tstCollection().add(infant, infant.strTSTNum);
        run->arrSelectedTSTs = {QStringLiteral("1"), QStringLiteral("2")};
        // Must follow the adding and selecting of the TSTs, since the totals are made from them,
        // and comes before the proposal.
        totalFromTSTs();
        propose();
        // Set after propose, so that the proposal cannot replace it: 5000 for the adult and 500
        // for the infant make 5500.
        choices.strPTATotal = QStringLiteral("SEK5500/TAX SEK200YQ");
        run->settings->blnPrintPNR = true;
        run->settings->blnSendBOR = true;
        run->settings->blnPanelMode = true;
    }
};

TEST_F(InfantUpdate, TheAdultAndTheInfantGetTheirOwnElementsAndBothTSTsAreUpdated)
{
    perform();

    EXPECT_TRUE(harness.prompt.shown().isEmpty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    // The new elements take two entries here, the second starting with the PTA total. Its last
    // remark adds up as 5500 + tax 200 + fee 50 = 5750, the fee being 100 shared by two
    // passengers. The infant has no taxes, so its TTU entry has a bare TX.
    const QStringList expected{
        QStringLiteral("5/OK/CPHSK0001"),
        QStringLiteral("FOPAX 117-5556667778/STO/80246878/P1/S2;FOINF 117-5556667778/STO/80246878/P1/S2;"
                       "FPPAX O/PT/CASH/P1/S2;FPINF O/PT/CASH/P1/S2;FVPAX SK/P1/S2;FVINF SK/P1/S2;"
                       "FMPAX 4/P1/S2;FMINF 4/P1/S2;RMPWCT SK AT ARN A/P BEFORE DEPARTURE/P1/S2;"),
        QStringLiteral("RMPTA TTL SEK5500/TAX SEK200YQ + SEK100XP/P1/S2;"
                       "RM*FARE:5750,TAX:200,PTA:50/P1/S2;"),
        QStringLiteral("TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK200YQ/NVA16MAR"),
        QStringLiteral("TTU/T2/PTA/FIF/FASEK500/EQ/TX/NVA16MAR"),
        QStringLiteral("PRT/RT"),
        QStringLiteral("BTR"),
        QStringLiteral("QE/CPHSK0001/80"),
        QStringLiteral("TQTP"),
    };
    EXPECT_TRUE(sentTexts() == expected) << sentTexts().join(QLatin1Char('\n')).toStdString();
    const QString dump = central->dump();
    EXPECT_TRUE(dump.contains(QStringLiteral("FO INF 117-5556667778/STO/80246878/P1/S2"))) << dump.toStdString();
    // One updated fare line for each of the two TSTs.
    EXPECT_EQ(dump.count(QStringLiteral("\nPTA     FIF")), 2) << dump.toStdString();
}

} // namespace

namespace {

class DroppedConnection : public UpdateSequence, public ::testing::WithParamInterface<int> {};

// At whichever entry of the demo road, the link's own message rather than the step's.
TEST_P(DroppedConnection, AtAnyEntryShowsTheLinksMessageOnceAndSendsNothingMore)
{
    const int entry = GetParam();
    // The temporary byte array lives until the call returns, so the pointer to its text stays
    // valid for as long as loadDemoWith uses it.
    loadDemoWith(QStringLiteral("drop-after %1").arg(entry).toLatin1().constData());

    perform();

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, kConnectionLost);
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Critical);
    // The entry on which the link breaks counts as sent: with "drop-after 0" one entry is in the
    // list, with "drop-after 7" there are eight.
    EXPECT_EQ(sent->size(), entry + 1);
    expectEndedByBrokenLink(*run);
}

// Range leaves out its upper end and gives 0 to 7, one for each of the demo road's eight entries.
// If that road gets longer or shorter, this bound must follow: at 8 the link would outlast the run
// and no message would appear.
INSTANTIATE_TEST_SUITE_P(EveryEntry, DroppedConnection, ::testing::Range(0, 8));

} // namespace
