#include "update/EnterPNRElements.h"
#include "update/NewElements.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/NumberForms.h"
#include "fare/RMStarText.h"
#include "host/HostSession.h"
#include "host/transactions/TransRM.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTInfo.h"
#include "update/HostCheck.h"
#include "update/JoinedEntries.h"

namespace {

using CreateElement = QString (*)(RunContext&, const QString&, const QString&);

// FP, FV or FM: for the TSTs that lack the element when the booking has elements of
// the kind, otherwise one for the whole MCO and one more for its infant.
void addPerTSTOrMCO(RunContext& run, QStringList& list, bool kindExists, QString TSTInfo::*value, CreateElement create,
                    const QString& passengerType)
{
    const MCOInfo& mco = *run.mcoInfo;
    // With elements of the kind present, only TSTs that have a fare and no value get one, each
    // under its own passenger association. If no TST qualifies, nothing is added.
    if (kindExists) {
        for (const TSTInfo& tst : run.tstCollection())
            if (!tst.strFare.isEmpty() && (tst.*value).isEmpty())
                list.append(create(run, tst.blnInf ? kInfantType : passengerType, tst.strPasAsso));
        return;
    }
    // Without an infant this is the only element. With one, the list gets a PAX and an INF
    // element, and the create functions take the infant's association from the MCO instead of the
    // one passed here.
    list.append(create(run, passengerType, mco.strPasAsso));
    if (mco.blnInf)
        list.append(create(run, kInfantType, mco.strPasAsso));
}

// A remark long enough to be cut comes back as several entries joined by ";": one item
// of the list, so that its pieces go out in one host entry and a refused entry leaves
// no part of the remark in the booking.
void addRemark(RunContext& run, QStringList& list, const QString& text)
{
    list.append(CreateRMElement(run, text));
}

} // namespace

QString PTATotalRemarkText(RunContext& run, const QString& total)
{
    const MCOInfo& mco = *run.mcoInfo;
    QString text = QStringLiteral("PTA TTL ") + total;
    if (run.settings->blnAddRMTotalinBOR)
        text.prepend(QLatin1Char('*'));
    // The fee is written beside the total, not added to it, and a fee of zero leaves the text at
    // "PTA TTL " and the total.
    if (mco.dblMCOFee != 0)
        text += QStringLiteral(" + ") + mco.strCurrency + NumberForms::plainNumberText(mco.dblMCOFee)
                + QStringLiteral("XP");
    return text;
}

namespace {

QStringList elementList(RunContext& run, bool createPWCT, const QString& office)
{
    const PNRInfo& pnr = *run.pnrInfo;
    const MCOInfo& mco = *run.mcoInfo;
    // The type is named only when the MCO includes an infant, to tell the two sets of elements
    // apart; otherwise it stays empty.
    const QString passengerType = mco.blnInf ? kAdultType : QString();
    QStringList list;
    list.append(CreateFOElement(run, passengerType));
    if (mco.blnInf)
        list.append(CreateFOElement(run, kInfantType));
    addPerTSTOrMCO(run, list, pnr.blnFPExists, &TSTInfo::strFPElementValue, CreateFPElement, passengerType);
    addPerTSTOrMCO(run, list, pnr.blnFVExists, &TSTInfo::strFVElementValue, CreateFVElement, passengerType);
    addPerTSTOrMCO(run, list, pnr.blnFMExists, &TSTInfo::strFMElementValue, CreateFMElement, passengerType);
    if (createPWCT)
        addRemark(run, list, QStringLiteral("PWCT ") + pnr.strRMPWCTAction);
    if (!pnr.strRMBORInfo.isEmpty())
        addRemark(run, list, QStringLiteral("*") + pnr.strRMBORInfo);
    if (run.settings->blnAddOP)
        list.append(CreateOPElement(run));
    // The total remark is added on every run, unlike the other remarks, which each depend on a
    // flag or a text that is not empty.
    addRemark(run, list, PTATotalRemarkText(run, pnr.strRMPTATotal));
    if (pnr.blnLH)
        addRemark(run, list,
                  QStringLiteral("PLS ACK PTA FROM ") + pnr.strResponsibleOffice + QStringLiteral(" TO ") + office);
    const QString backOffice = BuildRMStarText(run);
    if (!backOffice.isEmpty())
        addRemark(run, list, backOffice);
    return list;
}

void sendJoinedEntry(RunContext& run, const QString& entry)
{
    // One answer stands for all elements joined in the entry, whatever their kinds, and TransRM
    // reads it. A refusal therefore does not tell which element caused it.
    const QString response = run.hostSession->SendEntryEx(entry);
    if (!pnrFound(TransRM(), response))
        raiseScriptError(*run.scriptUI, Err::EnterElements.rejected());
}

} // namespace

void EnterPNRElements(RunContext& run, bool createPWCT, const QString& office)
{
    checkingTrap(*run.scriptUI, Err::EnterElements, [&] {
        for (const QString& entry : joinedEntries(elementList(run, createPWCT, office)))
            sendJoinedEntry(run, entry);
    });
}
