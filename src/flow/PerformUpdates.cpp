#include "flow/PerformUpdates.h"

#include "context/RunContext.h"
#include "context/TopLevel.h"
#include "context/UpdateStatus.h"
#include "flow/SendQETrans.h"
#include "flow/UpdateProgress.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/PTAChoices.h"
#include "records/Settings.h"
#include "tst/ShowTSTPanel.h"
#include "tst/UpdateTSTs.h"
#include "update/ElementChanges.h"
#include "update/EnterPNRElements.h"
#include "update/PrintAndBackOffice.h"

namespace {

// Takes the agent's choices into the records; answers whether the PWCT remark is new.
bool takeChoices(RunContext& run, const PTAChoices& choices)
{
    PNRInfo& pnr = *run.pnrInfo;
    MCOInfo& mco = *run.mcoInfo;
    pnr.strRMPTATotal = choices.strPTATotal;
    pnr.strRMBORInfo = choices.strRMBORInfo;
    pnr.blnLH = choices.strOfficeID.contains(QLatin1String("LH0"));

    const QString& pwct = choices.strPWCT;
    bool createPWCT = false;
    if (!pnr.strRMPWCTNumber.isEmpty()) {
        if (pwct == pnr.strRMPWCTAction)
            pnr.strRMPWCTNumber.clear();
        else
            pnr.strRMPWCTAction = pwct;
    } else {
        createPWCT = true;
        pnr.strRMPWCTAction = pwct;
    }

    mco.strAirlineCode = choices.strCarrier;
    // The box shows the form of payment as start-up first read it; the record may
    // since hold the combined form of several payments. The box wins only when its
    // text is no longer what start-up put into it.
    if (choices.strFormOfPayment != run.strFormOfPaymentShown.trimmed())
        mco.strFormOfPayment = choices.strFormOfPayment;
    mco.strMCONumber = choices.strAirlinePrefix + QLatin1Char('-') + choices.strMCONumber;
    mco.strCommission = choices.strCommission;
    return createPWCT;
}

void updateInOrder(RunContext& run, const PTAChoices& choices, UpdateProgress& progress)
{
    const bool createPWCT = takeChoices(run, choices);
    const QString& office = choices.strOfficeID;
    UpdateStatus& status = run.updateStatus();
    // The status bar names each step before its entry leaves.
    const auto step = [&](const QString& name) {
        progress.begin(name);
        status.showStep(name + QStringLiteral("..."));
    };
    step(QStringLiteral("Changing the booking's elements"));
    UpdateExistingElements(run, office);
    step(QStringLiteral("Entering the new elements"));
    EnterPNRElements(run, createPWCT, office);
    if (!choices.blnTSTNoUpdate) {
        progress.begin(QStringLiteral("Updating the TSTs"));
        UpdateTSTs(run); // says in the status bar which TST it updates
    }
    if (run.settings->blnPrintPNR) {
        step(QStringLiteral("Printing the booking"));
        SendPrintPNR(run);
    }
    if (run.settings->blnSendBOR) {
        step(QStringLiteral("Sending the back-office transmission"));
        progress.endsTheTransaction();
        SendBT(run, !office.isEmpty());
    }
    if (!office.isEmpty()) {
        step(QStringLiteral("Queueing the booking"));
        SendQETransaction(run, office, choices.strQueueCat);
    }
    if (run.settings->blnPanelMode) {
        step(QStringLiteral("Returning to the TST panel"));
        ShowTSTPanel(run);
    }
    status.showIdle();
    run.endsBecause(QStringLiteral("the PTA was issued"));
    run.EndScript();
}

} // namespace

void PerformUpdates(RunContext& run, const PTAChoices& choices)
{
    // A failure keeps its own message; the box's details and the run log say what the
    // steps before it left in the booking, which the host does not undo.
    UpdateProgress progress;
    topLevel(
        run, Err::PerformingUpdates, [&] { updateInOrder(run, choices, progress); },
        [&] { return progress.details(); });
}
