/*
 * Shows the wait dialog if it loads with something to wait for, and ends the run when the wait was
 * cancelled.
 */
#include "run/WaitForMCOSegments.h"

#include "mco/FrmWaitForMCO.h"
#include "run/ModalDialog.h"
#include "run/RunContext.h"
#include "run/Traps.h"

void WaitForMCOSegments(RunContext& run)
{
    swallowingTrap(*run.scriptUI, [&] {
        FrmWaitForMCO dialog(run);
        // Cleared so an earlier wait's cancel does not count.
        run.blnWaitCancelled = false;
        if (dialog.load()) {
            run.tell(QStringLiteral("wait for the MCO documents shown"));
            execModal(run, dialog);
        }
        if (run.blnWaitCancelled)
            run.EndScript();
    });
}
