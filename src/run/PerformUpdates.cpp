/*
 * Carries out what the agent confirmed in the dialog. The fields are first copied into the
 * records, then the booking is changed, and printing, back-office transmission, queueing and the
 * TST panel follow as chosen. The run ends at the close, which also releases the records.
 */
#include "run/PerformUpdates.h"

#include "dialog/FrmPTA.h"
#include "run/RunContext.h"
#include "run/SendQETrans.h"
#include "run/TopLevel.h"
#include "tst/ShowTSTPanel.h"
#include "tst/UpdateTSTs.h"
#include "update/SendPNRTrans.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Values the update steps need that have no place in the records.
struct ReadBack {
    QString office;
    QString queue;
    bool createPWCT = false;
};

ReadBack readDialogBack(RunContext& run)
{
    const FrmPTA& form = *run.frmPTA;
    PNRInfo& pnr = *run.pnrInfo;
    MCOInfo& mco = *run.mcoInfo;
    ReadBack values;
    values.office = form.txtQueueingOfficeID->text().trimmed();
    values.queue = form.txtQueueCat->text().trimmed();
    pnr.strRMPTATotal = form.txtPTA->toPlainText().trimmed();
    pnr.strRMBORInfo = form.txtRMBORInfo->text().trimmed();
    pnr.blnLH = values.office.contains(QLatin1String("LH0"));

    const QString pwct = form.txtPWCT->text().trimmed();
    // A stored element number means the booking already has a PWCT remark. If the agent left its
    // text alone, the number is cleared, which marks that there is nothing to change; otherwise
    // the number stays and the new text goes with it.
    if (!pnr.strRMPWCTNumber.isEmpty()) {
        if (pwct == pnr.strRMPWCTAction)
            pnr.strRMPWCTNumber.clear();
        else
            pnr.strRMPWCTAction = pwct;
    } else {
        // Set even when the field is empty, so EnterPNRElements is told to create a remark whose
        // text may be empty.
        values.createPWCT = true;
        pnr.strRMPWCTAction = pwct;
    }

    mco.strAirlineCode = form.txtCarrier->text().trimmed();
    // The box shows the form of payment as start-up first read it; the record may
    // since hold the combined form of several payments. The box wins only when its
    // text is no longer what start-up put into it.
    const QString shownPayment = form.txtFormOfPayment->text().trimmed();
    // Both sides are trimmed, so outer blanks alone do not count as a change by the agent.
    if (shownPayment != run.strFormOfPaymentShown.trimmed())
        mco.strFormOfPayment = shownPayment;
    // Prefix 123 and number 4567890 give 123-4567890, the form MCOInfo keeps.
    mco.strMCONumber = form.txtAirlinePrefix->text().trimmed() + QLatin1Char('-') + form.txtMCONumber->text().trimmed();
    mco.strCommission = form.txtCommission->text().trimmed();
    return values;
}

void updateInOrder(RunContext& run)
{
    // Must come first, as the steps below work from the records this fills.
    const ReadBack values = readDialogBack(run);
    FrmPTA& form = *run.frmPTA;
    form.showUpdateStep(QStringLiteral("Changing the booking's elements..."));
    UpdateExistingElements(run, values.office);
    form.showUpdateStep(QStringLiteral("Entering the new elements..."));
    EnterPNRElements(run, values.createPWCT, values.office);
    if (form.chkTSTNoUpdate->checkState() == Qt::Unchecked)
        UpdateTSTs(run); // says which TST it updates
    if (run.settings->blnPrintPNR) {
        form.showUpdateStep(QStringLiteral("Printing the booking..."));
        SendPrintPNR(run);
    }
    if (run.settings->blnSendBOR) {
        form.showUpdateStep(QStringLiteral("Sending the back-office transmission..."));
        SendBT(run, !values.office.isEmpty());
    }
    // An empty office means no queueing; SendBT above is told the same fact through its flag.
    if (!values.office.isEmpty()) {
        form.showUpdateStep(QStringLiteral("Queueing the booking..."));
        SendQETransaction(run, values.office, values.queue);
    }
    if (run.settings->blnPanelMode) {
        form.showUpdateStep(QStringLiteral("Returning to the TST panel..."));
        ShowTSTPanel(run);
    }
    form.unsetCursor();
    run.endsBecause(QStringLiteral("the PTA was issued"));
    // Throws RunEnded, so nothing placed after it would run.
    run.EndScript();
}

} // namespace

void PerformUpdates(RunContext& run)
{
    topLevel(run, Err::PerformingUpdates, [&] { updateInOrder(run); });
}
