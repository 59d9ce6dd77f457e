#include "flow/StartUpProposals.h"

#include "context/RunContext.h"
#include "dialog/FrmPTA.h"
#include "host/IniAccess.h"
#include "host/ScriptUtil.h"
#include "pnr/OptionPWCTInfo.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSTGeneral.h"
#include "records/TSTTotals.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// The office's own key first, then the airline's key in the shared section.
QString perOfficeOrShared(RunContext& run, const QString& key, const QString& airline)
{
    const QString own = run.iniAccess().ReadValue(run.strIniPath, run.strTerminalOfficeID, key + airline);
    return own.isEmpty() ? run.iniAccess().ReadValue(run.strIniPath, key, airline) : own;
}

void proposePWCT(RunContext& run)
{
    const QString& existing = run.pnrInfo->strRMPWCTAction;
    run.frmPTA->txtPWCT->setText(existing.isEmpty()
                                     ? run.mcoInfo->strAirlineCode + QStringLiteral(" AT ")
                                           + run.tstGeneral->strOriginAirport + QStringLiteral(" A/P BEFORE DEPARTURE")
                                     : existing);
}

void proposeCollectingOffice(RunContext& run)
{
    const QString& airline = run.mcoInfo->strAirlineCode;
    QString office = perOfficeOrShared(run, QStringLiteral("OfficeID"), airline);
    const QString queue = perOfficeOrShared(run, QStringLiteral("QueNumber"), airline);
    TSTGeneral& general = *run.tstGeneral;
    if (general.strOriginAirport == QLatin1String("TRF"))
        general.strOriginCity = QStringLiteral("TRF");
    FrmPTA& form = *run.frmPTA;
    if (office.isEmpty()) {
        form.txtQueueingOfficeID->setText(QString());
        form.txtQueueCat->setText(QString());
        return;
    }
    if (office.startsWith(QLatin1String("XXX")))
        office.replace(QStringLiteral("XXX"), general.strOriginCity);
    form.txtQueueingOfficeID->setText(office);
    form.txtQueueCat->setText(queue.isEmpty() ? QStringLiteral("80") : queue);
}

// The document fields were filled from the MCO segment before the TSTs were read. A
// segment without a form of payment would leave the disabled, required box empty and
// OK never available; the box shows the TSTs' form of payment instead (one, or two
// joined by "+"), before their amounts are added to the record.
void showTSTsFormOfPayment(RunContext& run)
{
    QLineEdit* box = run.frmPTA->txtFormOfPayment;
    if (box->text().isEmpty())
        box->setText(run.mcoInfo->strFormOfPayment);
    // Neither the MCO segment nor a chosen fare names a payment, and OK needs one: the
    // agent types it, and the update takes the typed text for the FP element as it
    // takes any changed box.
    if (box->text().isEmpty())
        box->setEnabled(true);
}

} // namespace

void ProposeFromTSTs(RunContext& run)
{
    FrmPTA& form = *run.frmPTA;
    if (run.mcoInfo->blnReissue)
        form.chkTSTNoUpdate->setChecked(true);
    if (run.settings->blnTKNoUpdate)
        form.chkTKNoUpdate->setChecked(true);
    ReadOptionInfo(run);
    ReadPWCTInfo(run);
    proposePWCT(run);
    proposeCollectingOffice(run);
    showTSTsFormOfPayment(run);
}

void CombineFormsOfPayment(RunContext& run)
{
    if (!run.tstGeneral->blnMultipleFP)
        return;
    QString& payment = run.mcoInfo->strFormOfPayment;
    const QString plus = QStringLiteral("+");
    payment = ScriptUtil::Field(payment, 1, plus) + QLatin1Char('/') + run.tstTotals->strTotalFareFirstTST.mid(3) + plus
              + ScriptUtil::Field(payment, 2, plus) + QLatin1Char('/') + run.tstTotals->strTotalFareLastTSTs.mid(3);
}
