#include "flow/StartUpProposals.h"

#include "context/RunContext.h"
#include "host/IniAccess.h"
#include "host/ScriptUtil.h"
#include "pnr/OptionPWCTInfo.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/PTAProposals.h"
#include "records/Settings.h"
#include "records/TSTGeneral.h"
#include "records/TSTTotals.h"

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
    run.ptaProposals.strPWCT = existing.isEmpty()
                                   ? run.mcoInfo->strAirlineCode + QStringLiteral(" AT ")
                                         + run.tstGeneral->strOriginAirport + QStringLiteral(" A/P BEFORE DEPARTURE")
                                   : existing;
}

void proposeCollectingOffice(RunContext& run)
{
    const QString& airline = run.mcoInfo->strAirlineCode;
    QString office = perOfficeOrShared(run, QStringLiteral("OfficeID"), airline);
    const QString queue = perOfficeOrShared(run, QStringLiteral("QueNumber"), airline);
    TSTGeneral& general = *run.tstGeneral;
    if (general.strOriginAirport == QLatin1String("TRF"))
        general.strOriginCity = QStringLiteral("TRF");
    PTAProposals& proposals = run.ptaProposals;
    if (office.isEmpty()) {
        proposals.strOfficeID.clear();
        proposals.strQueueCat.clear();
        return;
    }
    if (office.startsWith(QLatin1String("XXX")))
        office.replace(QStringLiteral("XXX"), general.strOriginCity);
    proposals.strOfficeID = office;
    proposals.strQueueCat = queue.isEmpty() ? QStringLiteral("80") : queue;
}

// The document fields were filled from the MCO segment before the TSTs were read. A
// segment without a form of payment would leave the disabled, required box empty and
// OK never available; the box shows the TSTs' form of payment instead (one, or two
// joined by "+"), before their amounts are added to the record.
void showTSTsFormOfPayment(RunContext& run)
{
    PTAProposals& proposals = run.ptaProposals;
    if (proposals.strFormOfPayment.isEmpty())
        proposals.strFormOfPayment = run.mcoInfo->strFormOfPayment;
    // Neither the MCO segment nor a chosen fare names a payment, and OK needs one: the
    // agent types it, and the update takes the typed text for the FP element as it
    // takes any changed box.
    if (proposals.strFormOfPayment.isEmpty())
        proposals.blnFormOfPaymentOpen = true;
}

} // namespace

void ProposeFromTSTs(RunContext& run)
{
    PTAProposals& proposals = run.ptaProposals;
    if (run.mcoInfo->blnReissue)
        proposals.blnTSTNoUpdate = true;
    if (run.settings->blnTKNoUpdate)
        proposals.blnTKNoUpdate = true;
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
