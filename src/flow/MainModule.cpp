/*
 * Refuses a second run on the same terminal session, then reads the booking and its fares and
 * fills the dialog's proposals. The steps share their results through the records of RunContext,
 * so later ones build on what earlier ones left there. The dialog's OK then starts PerformUpdates.
 */
#include "flow/MainModule.h"

#include "context/FrmWorking.h"
#include "context/RunEnded.h"
#include "context/TopLevel.h"
#include "context/UpdateStatus.h"
#include "context/VismoConnectDef.h"
#include "dialog/PTAForm.h"
#include "fare/AmountArithmetic.h"
#include "fare/PTATotalRemark.h"
#include "flow/DocumentProposals.h"
#include "flow/PerformUpdates.h"
#include "flow/StartUpProposals.h"
#include "flow/WaitForMCOSegments.h"
#include "host/ScriptUtil.h"
#include "mco/TSMList.h"
#include "pnr/ReadMCOInfo.h"
#include "pnr/ReadPNRInfo.h"
#include "pnr/RetrievePNR.h"
#include "records/Settings.h"
#include "records/TSMInfo.h"
#include "settings/FileHandeling.h"
#include "tst/ListTSTs.h"

namespace {

void startUp(RunContext& run)
{
    run.stampStartUp("event loop");
    run.frmWorking = std::make_unique<FrmWorking>();
    run.frmWorking->showWorking();
    run.stampStartUp("working window shown");
    CreateScriptUI(run);
    run.createRecords();
    ConnectSession(run);
    GetIniFile(run);
    run.stampStartUp("office checked");
    Form_Init(run, PerformUpdates);
    RetrievePNR(run);
    ReadPNRInfo(run);
    WaitForMCOSegments(run);
    // The wait re-read the booking from the central system, throwing away changes the
    // agent had not ended: element numbers and mandatory elements are read again from
    // the booking as it now stands.
    ReadPNRInfo(run);
    if (!GetTSMInfo(run)) {
        run.endsBecause(QStringLiteral("the TSM step chose no MCO segment"));
        run.endProgramNow();
    }
    ReadMCOInfo(run, run.tsmInfo->intSelectedMCOIndex);
    ProposeDocumentFields(run);

    // Amount conversions swap no decimal point while this is empty, so it is set before the fares
    // are listed.
    run.settings->strSymbol = GetLocaleDecimalSymbol();
    ListTSTs(run);
    // Needs ProposeDocumentFields done: it fills the form of payment only where that proposal is
    // still empty.
    ProposeFromTSTs(run);
    BuildPTATotalRemark(run);
    // Follows ProposeFromTSTs so that the proposal keeps the text without amounts. With several
    // payments, CASH+CC and totals of SEK1200 and SEK500 make the record CASH/1200+CC/500.
    CombineFormsOfPayment(run);
    run.updateStatus().showIdle();
    Form_Display(run);
    run.stampStartUp("dialog shown");
    run.frmWorking.reset();
    run.finishStartUpTrace();
}

} // namespace

void Main(RunContext& run)
{
    // This check stands outside atQtBoundary, so a RunEnded from it is caught here and startUp is
    // not entered.
    try {
        if (run.scriptUtil().StartUpCheck()) {
            run.endsBecause(QStringLiteral("another run of pta is running on this terminal session"));
            run.endProgramNow();
        }
    } catch (const RunEnded&) {
        return;
    }
    atQtBoundary(run, Err::InitiatingScript, [&] { startUp(run); });
}
