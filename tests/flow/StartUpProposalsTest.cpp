/*
 * Runs the start-up steps by hand on a scenario and compares what they leave in the RunContext.
 * The order matters: start() makes the run, writeIni() points it at a settings file, ListTSTs
 * reads the TSTs, and ProposeFromTSTs or CombineFormsOfPayment works on what was read. Tests of
 * the dialog then load it and call Form_Display. A test that needs several runs calls TearDown
 * between them.
 */
#include "TSTFlow.h"

#include "dialog/FrmPTA.h"
#include "dialog/PTAForm.h"
#include "flow/PerformUpdates.h"
#include "flow/StartUpProposals.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"
#include "records/TSTGeneral.h"
#include "tst/ListTSTs.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// What start-up proposes from the TSTs it read: options, PWCT remark, collecting office
// and queue, the forms of payment with their amounts, and the dialog's warnings.

namespace {

class Proposals : public TSTFlow {
protected:
    // Call it after start(), because it sets the INI path and the office on the current run. The
    // office ID has to match the [STOXX2100] section for the office's own values to be found. An
    // empty content still gives the run an existing file to read.
    void writeIni(const QByteArray& content)
    {
        run->strIniPath = directory.filePath(QStringLiteral("Mirtal.ini"));
        run->strTerminalOfficeID = QStringLiteral("STOXX2100");
        QFile file(run->strIniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The PTA dialog, loaded as start-up loads it, for the steps that show it.
    static FrmPTA& loadDialog(RunContext& run)
    {
        // The new form replaces an earlier one, so the run is told where to show updates
        // afterwards, when the address it gets is that of the new form.
        run.frmPTA.reset(new FrmPTA(run, PerformUpdates));
        run.showUpdatesIn(&ptaForm(run));
        return ptaForm(run);
    }

    QTemporaryDir directory;
};

} // namespace

TEST_F(Proposals, TheCollectingOfficeAndQueueComeFromTheOfficeOrTheSharedTable)
{
    struct Case {
        const char* name;
        QByteArray ini;
        const char* originAirport;
        const char* office;
        const char* queue;
    };
    // The office's own section wins over the shared [OfficeID] table. A leading XXX is replaced by
    // a code for the origin airport: with ARN, XXXSK0001 becomes STOSK0001, and with TRF it
    // becomes TRFSK0001. SKXXX0001 does not begin with XXX and stays. A missing queue number gives
    // 80, but without an office the queue is left empty even though the table holds 12.
    const QList<Case> cases{
        {"the office's own", "[STOXX2100]\nOfficeIDSK=CPHSK0001\nQueNumberSK=80C2\n[OfficeID]\nSK=OSLSK0001\n", "ARN",
         "CPHSK0001", "80C2"},
        {"the shared one, without queue", "[OfficeID]\nSK=XXXSK0001\n", "ARN", "STOSK0001", "80"},
        {"XXX only further on stays", "[OfficeID]\nSK=SKXXX0001\n[QueNumber]\nSK=12\n", "ARN", "SKXXX0001", "12"},
        {"TRF for the airport TRF", "[OfficeID]\nSK=XXXSK0001\n", "TRF", "TRFSK0001", "80"},
        {"no office, no queue", "[QueNumber]\nSK=12\n", "ARN", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunContext& run = start("fare-calc-date");
        writeIni(c.ini);
        ListTSTs(run);
        // Set between the two steps, so that the case's airport stands in place of what ListTSTs
        // found when the office is worked out.
        run.tstGeneral->strOriginAirport = QString::fromLatin1(c.originAirport);
        ProposeFromTSTs(run);
        EXPECT_EQ(run.ptaProposals.strOfficeID, QString::fromLatin1(c.office));
        EXPECT_EQ(run.ptaProposals.strQueueCat, QString::fromLatin1(c.queue));
        // Ends this run so that the next case starts fresh. GoogleTest calls TearDown once more
        // after the test body, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(Proposals, ThePWCTRemarkIsTheBookingsOrTheProposalFromAirlineAndAirport)
{
    for (const char* scenario : {"demo", "fare-calc-date"}) {
        SCOPED_TRACE(scenario);
        RunContext& run = start(scenario);
        writeIni("");
        ListTSTs(run);
        ProposeFromTSTs(run);
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(run.ptaProposals.strPWCT, scenario == std::string("demo")
                                                ? QStringLiteral("SK AT ARN")
                                                : QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE"));
        TearDown();
    }
}

TEST_F(Proposals, AReissueChecksTheTSTOptionAndTheSettingTheTKOption)
{
    RunContext& run = start("reissue");
    writeIni("");
    // The two options have different sources: the reissue booking gives the TST option, while the
    // TK option follows this setting. It must be set before the proposals are made.
    run.settings->blnTKNoUpdate = true;
    ListTSTs(run);
    ProposeFromTSTs(run);
    EXPECT_EQ(run.ptaProposals.blnTSTNoUpdate, true);
    EXPECT_EQ(run.ptaProposals.blnTKNoUpdate, true);
    TearDown();

    RunContext& other = start("demo");
    writeIni("");
    ListTSTs(other);
    ProposeFromTSTs(other);
    // The demo booking is no reissue and the setting was not touched, so neither option may come
    // out as true.
    EXPECT_NE(other.ptaProposals.blnTSTNoUpdate, true);
    EXPECT_NE(other.ptaProposals.blnTKNoUpdate, true);
}

TEST_F(Proposals, OpenSegmentsGiveNoDayToFollowUp)
{
    RunContext& run = start("open-segments");
    writeIni("");
    ListTSTs(run);
    ProposeFromTSTs(run);
    // Without a dated segment there is no first travel date to count from. The OP option is then
    // switched off, and the missing date must not leave an error number behind.
    EXPECT_EQ(run.tstGeneral->strFirstTravelDate, QString());
    EXPECT_TRUE(run.ptaProposals.blnOPSwitchedOff);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), 0);
}

TEST_F(Proposals, TwoFormsOfPaymentGetTheirAmountsWhileTheBoxKeepsItsText)
{
    RunContext& run = start("forms-of-payment");
    // Keeps the plain text for the box before CombineFormsOfPayment rewrites the MCO's form of
    // payment. Taken later, it would be "CASH/1000+CHECK/2000" instead of "CASH".
    run.ptaProposals.strFormOfPayment = run.mcoInfo->strFormOfPayment;
    // Registered before ListTSTs, since the selection dialog opens during that call and the test
    // could not press OK from outside.
    whenSelecting([](FrmSelectTST& dialog) {
        choose(dialog, {0, 1});
        dialog.cmdOK->click();
    });
    ListTSTs(run);
    CombineFormsOfPayment(run);
    loadDialog(run);
    Form_Display(run);
    EXPECT_EQ(run.mcoInfo->strFormOfPayment, QStringLiteral("CASH/1000+CHECK/2000"));
    EXPECT_EQ(ptaForm(run).txtFormOfPayment->text(), QStringLiteral("CASH"));
    EXPECT_EQ(run.strFormOfPaymentShown, QStringLiteral("CASH"));
    TearDown();

    RunContext& single = start("demo");
    ListTSTs(single);
    CombineFormsOfPayment(single);
    // With a single form of payment there is nothing to divide, so no amount is added.
    EXPECT_EQ(single.mcoInfo->strFormOfPayment, QStringLiteral("CASH"));
}

TEST_F(Proposals, TheDialogWarnsOnceAboutAnotherTicketingAirlineAndAnotherCommission)
{
    struct Case {
        const char* name;
        const char* fv2;
        const char* fm2;
        QStringList warnings;
        bool commissionOpened;
    };
    const QString airline =
        QStringLiteral("Warning: The Ticketing Airline varies in the TST's and/or does not match first Airline in the "
                       "TST(s) selected !");
    const QString commission =
        QStringLiteral("Warning: The Commission varies in the TST's selected ! Only one commission is valid.");
    // The first TST always has airline SK and commission 4; the two values here go to the second
    // and third. A differing airline brings a warning alone, while a differing commission also
    // opens the commission field. When both differ, the airline warning comes first.
    for (const Case& c : {Case{"all alike", "SK", "4", {}, false}, Case{"another airline", "LH", "4", {airline}, false},
                          Case{"another commission", "SK", "7", {commission}, true},
                          Case{"both", "LH", "7", {airline, commission}, true}}) {
        SCOPED_TRACE(c.name);
        // The scenario is put together from raw text around the two varying values. Each passenger
        // has a TST of their own, and the MCO carries SK and FM=4, so "SK" with "4" agrees
        // everywhere.
        const QByteArray scenario = QByteArray(R"(office STOXX2100
name SMITH/JOHN MR
name SMITH/ANNA MRS
name BERG/OLA MR
air SK 403 Y 16MAR ARN CPH HK3
mco SK ARN 16MAR FM=4 FP=CASH
element FP CASH TST=1,2,3
element FV SK TST=1
element FM 4 TST=1
element FV )") + c.fv2 + " TST=2,3\nelement FM "
                                    + c.fm2 + R"( TST=2,3
tst 1
  pax 1
  seg 4
  fare SEK1000
  total SEK1000
tst 2
  pax 2
  seg 4
  fare SEK1000
  total SEK1000
tst 3
  pax 3
  seg 4
  fare SEK1000
  total SEK1000
)";
        RunContext& run = startWith(parseScenario(scenario, QStringLiteral("test.scn")));
        whenSelecting([](FrmSelectTST& dialog) {
            choose(dialog, {0, 1, 2});
            dialog.cmdOK->click();
        });
        ListTSTs(run);
        run.ptaProposals.strCommission = run.mcoInfo->strCommission;
        // Disabled first, so that an enabled field afterwards can only be the work of
        // Form_Display.
        loadDialog(run).txtCommission->setEnabled(false);
        Form_Display(run);
        EXPECT_EQ(promptTexts(), c.warnings);
        EXPECT_EQ(ptaForm(run).txtCommission->isEnabled(), c.commissionOpened);
        if (c.commissionOpened) {
            // The old value is selected whole, so typing a new commission replaces it.
            EXPECT_EQ(ptaForm(run).txtCommission->selectedText(), QStringLiteral("4"));
        }
        // A fresh prompt forgets the warnings already shown; otherwise the next case would count
        // them as its own.
        harness.prompt = ScriptedPrompt();
        TearDown();
    }
}
