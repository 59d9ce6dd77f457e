#include "flow/PerformUpdates.h"

#include "context/RunContext.h"
#include "context/TopLevel.h"
#include "dialog/FrmPTA.h"
#include "flow/SendQETrans.h"
#include "flow/UpdateProgress.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "tst/ShowTSTPanel.h"
#include "tst/UpdateTSTs.h"
#include "update/ElementChanges.h"
#include "update/EnterPNRElements.h"
#include "update/PrintAndBackOffice.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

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
    if (!pnr.strRMPWCTNumber.isEmpty()) {
        if (pwct == pnr.strRMPWCTAction)
            pnr.strRMPWCTNumber.clear();
        else
            pnr.strRMPWCTAction = pwct;
    } else {
        values.createPWCT = true;
        pnr.strRMPWCTAction = pwct;
    }

    mco.strAirlineCode = form.txtCarrier->text().trimmed();
    // The box shows the form of payment as start-up first read it; the record may
    // since hold the combined form of several payments. The box wins only when its
    // text is no longer what start-up put into it.
    const QString shownPayment = form.txtFormOfPayment->text().trimmed();
    if (shownPayment != run.strFormOfPaymentShown.trimmed())
        mco.strFormOfPayment = shownPayment;
    mco.strMCONumber = form.txtAirlinePrefix->text().trimmed() + QLatin1Char('-') + form.txtMCONumber->text().trimmed();
    mco.strCommission = form.txtCommission->text().trimmed();
    return values;
}

void updateInOrder(RunContext& run, UpdateProgress& progress)
{
    const ReadBack values = readDialogBack(run);
    FrmPTA& form = *run.frmPTA;
    // The status bar names each step before its entry leaves.
    const auto step = [&](const QString& name) {
        progress.begin(name);
        form.showUpdateStep(name + QStringLiteral("..."));
    };
    step(QStringLiteral("Changing the booking's elements"));
    UpdateExistingElements(run, values.office);
    step(QStringLiteral("Entering the new elements"));
    EnterPNRElements(run, values.createPWCT, values.office);
    if (form.chkTSTNoUpdate->checkState() == Qt::Unchecked) {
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
        SendBT(run, !values.office.isEmpty());
    }
    if (!values.office.isEmpty()) {
        step(QStringLiteral("Queueing the booking"));
        SendQETransaction(run, values.office, values.queue);
    }
    if (run.settings->blnPanelMode) {
        step(QStringLiteral("Returning to the TST panel"));
        ShowTSTPanel(run);
    }
    form.unsetCursor();
    run.endsBecause(QStringLiteral("the PTA was issued"));
    run.EndScript();
}

} // namespace

void PerformUpdates(RunContext& run)
{
    // A failure keeps its own message; the box's details and the run log say what the
    // steps before it left in the booking, which the host does not undo.
    UpdateProgress progress;
    topLevel(
        run, Err::PerformingUpdates, [&] { updateInOrder(run, progress); }, [&] { return progress.details(); });
}
