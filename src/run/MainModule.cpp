/*
 * Runs the start-up sequence, from the working window to the displayed dialog.
 */
#include "run/MainModule.h"

#include "dialog/FrmPTA.h"
#include "dialog/PTAForm.h"
#include "fare/AmountArithmetic.h"
#include "fare/PTATotalRemark.h"
#include "run/RunEnded.h"
#include "run/StartUpProposals.h"
#include "run/TopLevel.h"
#include "run/VismoConnectDef.h"
#include "settings/FileHandeling.h"
#include "tst/TSTList.h"

namespace {

// The order matters: the session's trap needs scriptUI, and the later steps fill and read the
// records made here.
void startUp(RunContext& run)
{
    run.frmWorking = std::make_unique<FrmWorking>();
    run.frmWorking->showWorking();
    CreateScriptUI(run);
    run.createRecords();
    ConnectSession(run);
    GetIniFile(run);
    Form_Init(run);

    run.settings->strSymbol = GetLocaleDecimalSymbol();
    ListTSTs(run);
    ProposeFromTSTs(run);
    BuildPTATotalRemark(run);
    CombineFormsOfPayment(run);
    run.frmPTA->unsetCursor();
    Form_Display(run);
    run.frmWorking.reset();
}

} // namespace

void Main(RunContext& run)
{
    // This check runs outside atQtBoundary, so the RunEnded thrown by endProgramNow is caught
    // here.
    try {
        if (run.scriptUtil().StartUpCheck())
            run.endProgramNow();
    } catch (const RunEnded&) {
        return;
    }
    atQtBoundary(run, Err::InitiatingScript, [&] { startUp(run); });
}
