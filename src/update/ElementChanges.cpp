/*
 * Sends the host a change entry for each existing element that needs one and raises a script error
 * when the answer does not show the booking. UpdateExistingElements decides what needs changing by
 * comparing the booking's and the TSTs' values with the MCO's, the update functions below it put
 * the new value together, and changeElement sends and checks for all of them. The records in the
 * run are only read here, so after a change they still hold the old values.
 */
#include "update/ElementChanges.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "context/UpdateStatus.h"
#include "host/HostSession.h"
#include "host/transactions/TransElementChange.h"
#include "host/transactions/TransFM.h"
#include "host/transactions/TransFP.h"
#include "host/transactions/TransFV.h"
#include "host/transactions/TransRM.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTInfo.h"
#include "update/HostCheck.h"

namespace {

// One change of an existing element: the builder's change entry with the additions,
// sent, and the host's answer judged by the reader. A rejection is the procedure's
// error in its warning form.
void changeElement(RunContext& run, const ErrorDef& own, const ChangeEntryBuilder& builder,
                   const ResponseReader& reader, const QString& elementNr, const QString& newValue,
                   const QString& additions = QString())
{
    // Builder and reader are separate parameters because FV and FM entries are built by their own
    // transaction while TransElementChange reads the answer. The other elements pass one object
    // for both.
    checkingTrap(*run.scriptUI, own, [&] {
        ParamList input;
        input.Add(TransactionKeys::strKeyElementNr, elementNr);
        input.Add(TransactionKeys::strKeyNewValue, newValue);
        // The additions go behind the finished entry, so the builder never sees them as part of
        // the new value.
        const QString entry = builder.BuildChangeEntry(input) + additions;
        const QString response = run.hostSession->SendEntry(entry);
        if (!pnrFound(reader, response))
            raiseScriptError(*run.scriptUI, own.rejected());
    });
}

// Goes through the TSTs in reading order and changes each element the `value` of a
// record names, once for TSTs that share one element (the same number as the record
// before).
template <typename Wanted, typename Change>
void changeOncePerElement(RunContext& run, QString TSTInfo::*number, Wanted&& wanted, Change&& change)
{
    // Points into the collection, so `change` must not add or remove TSTs while the loop runs.
    const TSTInfo* before = nullptr;
    for (const TSTInfo& tst : run.tstCollection()) {
        // Only the TST directly before is compared, whether or not it was wanted. If all are
        // wanted, the element numbers 4, 4, 6 give two changes: one for 4 and one for 6.
        const bool sameAsBefore = before && before->*number == tst.*number;
        before = &tst;
        if (wanted(tst) && !sameAsBefore)
            change(tst.*number, tst);
    }
}

} // namespace

void UpdateExistingElements(RunContext& run, const QString& office)
{
    checkingTrap(*run.scriptUI, Err::UpdatePNR, [&] {
        run.updateStatus().showBusy();
        const PNRInfo& pnr = *run.pnrInfo;
        const MCOInfo& mco = *run.mcoInfo;
        // A ticketing action that is already OK needs no change, and the settings can switch this
        // update off altogether.
        if (pnr.strTicketingAction != QLatin1String("OK") && !run.settings->blnTKNoUpdate)
            UpdateTKElement(run, office);
        if (!pnr.strRMPWCTNumber.isEmpty())
            UpdateRMPWCTElement(run);
        // An empty value means the TST has no FV element to change; adding one is the work of
        // EnterPNRElements. A value equal to the MCO's airline code is left as it is.
        changeOncePerElement(
            run, &TSTInfo::strFVElementNumber,
            [&](const TSTInfo& tst) {
                return !tst.strFVElementValue.isEmpty() && tst.strFVElementValue != mco.strAirlineCode;
            },
            [&](const QString& nr, const TSTInfo&) { UpdateFVElement(run, nr, mco.strAirlineCode); });
        // The same rule as for FV, with the MCO's commission as the wanted value.
        changeOncePerElement(
            run, &TSTInfo::strFMElementNumber,
            [&](const TSTInfo& tst) {
                return !tst.strFMElementValue.isEmpty() && tst.strFMElementValue != mco.strCommission;
            },
            [&](const QString& nr, const TSTInfo&) { UpdateFMElement(run, nr, mco.strCommission); });
        // UpdateFPElement puts "O/PT/" in front of the present text, so a text that already
        // contains "O/" anywhere is passed over and does not get the prefix twice.
        changeOncePerElement(
            run, &TSTInfo::strFPElementNumber,
            [](const TSTInfo& tst) {
                return !tst.strFPElementValue.isEmpty() && !tst.strFPElementValue.contains(QLatin1String("O/"));
            },
            [&](const QString& nr, const TSTInfo& tst) { UpdateFPElement(run, nr, tst.strFPElementValue); });
    });
}

void UpdateTKElement(RunContext& run, const QString& office)
{
    // For the office ABC and a ticketing text containing "/Q" the additions are "/ABC/Q"; without
    // either they stay empty. The "/Q" is carried over because the new value is just "OK".
    QString additions;
    if (!office.isEmpty())
        additions += QLatin1Char('/') + office;
    if (run.pnrInfo->strTicketingText.contains(QLatin1String("/Q")))
        additions += QStringLiteral("/Q");
    const TransElementChange change;
    changeElement(run, Err::UpdateTK, change, change, run.pnrInfo->strTKElementNumber, QStringLiteral("OK"), additions);
}

void UpdateFPElement(RunContext& run, const QString& elementNr, const QString& currentText)
{
    // The old form of payment is kept behind the prefix: CASH becomes "O/PT/CASH", or
    // "O/PT/CASHAGT" when blnLH is set.
    QString value = QStringLiteral("O/PT/") + currentText;
    if (run.pnrInfo->blnLH)
        value += QStringLiteral("AGT");
    const TransFP fp;
    changeElement(run, Err::UpdateFP, fp, fp, elementNr, value);
}

void UpdateFVElement(RunContext& run, const QString& elementNr, const QString& newText)
{
    // Both temporaries live until changeElement returns, which is as long as its references to
    // them are used.
    changeElement(run, Err::UpdateFV, TransFV(), TransElementChange(), elementNr, newText);
}

void UpdateRMPWCTElement(RunContext& run)
{
    const TransRM rm;
    changeElement(run, Err::UpdatePWCT, rm, rm, run.pnrInfo->strRMPWCTNumber,
                  QStringLiteral("PWCT ") + run.pnrInfo->strRMPWCTAction);
}

void UpdateFMElement(RunContext& run, const QString& elementNr, const QString& newText)
{
    changeElement(run, Err::UpdateFM, TransFM(), TransElementChange(), elementNr, newText);
}
