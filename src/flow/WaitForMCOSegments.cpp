/*
 * Runs the wait dialog when its load answers true, and turns a cancelled wait into the end of the
 * run.
 */
#include "flow/WaitForMCOSegments.h"

#include "context/ModalDialog.h"
#include "context/RunContext.h"
#include "context/Traps.h"
#include "mco/FrmWaitForMCO.h"

void WaitForMCOSegments(RunContext& run)
{
    swallowingTrap(*run.scriptUI, [&] {
        FrmWaitForMCO dialog(run);
        // Cleared first, so an earlier cancel cannot end this run.
        run.blnWaitCancelled = false;
        if (dialog.load()) {
            run.tell(QStringLiteral("wait for the MCO documents shown"));
            execModal(run, dialog);
        }
        if (run.blnWaitCancelled)
            run.EndScript();
    });
}
