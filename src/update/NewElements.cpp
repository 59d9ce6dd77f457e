/*
 * Makes the entry text of each new element by filling a ParamList from the run's records and
 * settings and handing it to the element's transaction class. FV and FM differ only in their text,
 * so they share typedElement; FP uses the same association rule but adds its own keys. Each
 * function works inside directTrap with its own error definition, which ties a failure to the
 * element being built.
 */
#include "update/NewElements.h"
#include "update/SplitRMString.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/DateArithmetic.h"
#include "host/transactions/TransFM.h"
#include "host/transactions/TransFO.h"
#include "host/transactions/TransFP.h"
#include "host/transactions/TransFV.h"
#include "host/transactions/TransOP.h"
#include "host/transactions/TransRM.h"
#include "link/EntryLimits.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSTGeneral.h"

namespace {

// The infant's elements always name the infant; any other passenger type adds no
// passenger association at all.
void addPassengerAssociation(ParamList& input, const MCOInfo& mco, const QString& type, const QString& pasAsso)
{
    // An empty type counts as an adult and takes the association the caller passed. For INF the
    // passed one is ignored, even when it came from a TST.
    if (type.isEmpty() || type == kAdultType)
        input.Add(TransactionKeys::strKeyPasAsso, pasAsso);
    else if (type == kInfantType)
        input.Add(TransactionKeys::strKeyPasAsso, mco.strINFPasAsso);
}

// FV and FM: the passenger type, one text, the associations.
QString typedElement(RunContext& run, const ErrorDef& own, const EntryBuilder& builder, const QString& type,
                     const QString& text, const QString& pasAsso)
{
    return directTrap(*run.scriptUI, own, [&] {
        ParamList input;
        input.Add(TransactionKeys::strKeyPasID, type);
        input.Add(TransactionKeys::strKeyText, text);
        addPassengerAssociation(input, *run.mcoInfo, type, pasAsso);
        // The segment association is the MCO's even when the passenger association belongs to a
        // single TST.
        input.Add(TransactionKeys::strKeySegAsso, run.mcoInfo->strSegAsso);
        return builder.BuildEntry(input);
    });
}

} // namespace

QString CreateFOElement(RunContext& run, const QString& passengerType)
{
    return directTrap(*run.scriptUI, Err::CreateFO, [&] {
        const MCOInfo& mco = *run.mcoInfo;
        ParamList input;
        input.Add(TransactionKeys::strKeyPasID, passengerType);
        input.Add(TransactionKeys::strKeyMPDNumber, mco.strMCONumber);
        input.Add(TransactionKeys::strKeyIATANumber, run.settings->strIATANumber);
        input.Add(TransactionKeys::strKeyCity, run.settings->strCityCode);
        // FO does not go through addPassengerAssociation: here every type other than INF gets the
        // MCO's passenger association.
        input.Add(TransactionKeys::strKeyPasAsso, passengerType == kInfantType ? mco.strINFPasAsso : mco.strPasAsso);
        input.Add(TransactionKeys::strKeySegAsso, mco.strSegAsso);
        return TransFO().BuildEntry(input);
    });
}

QString CreateFPElement(RunContext& run, const QString& passengerType, const QString& pasAsso)
{
    return directTrap(*run.scriptUI, Err::CreateFP, [&] {
        const PNRInfo& pnr = *run.pnrInfo;
        // The first text that is not empty wins: strFP2, then strFP1, then the MCO's form of
        // payment. With strFP2 empty and strFP1 CASH the element says CASH, whatever the MCO
        // holds.
        QString payment = pnr.strFP2;
        if (payment.isEmpty())
            payment = pnr.strFP1;
        if (payment.isEmpty())
            payment = run.mcoInfo->strFormOfPayment;
        ParamList input;
        input.Add(TransactionKeys::strKeyPasID, passengerType);
        input.Add(TransactionKeys::strKeyText, payment);
        addPassengerAssociation(input, *run.mcoInfo, passengerType, pasAsso);
        input.Add(TransactionKeys::strKeySegAsso, run.mcoInfo->strSegAsso);
        input.Add(TransactionKeys::blnKeyPTA, true);
        input.Add(TransactionKeys::blnKeyLH, pnr.blnLH);
        return TransFP().BuildEntry(input);
    });
}

QString CreateFVElement(RunContext& run, const QString& passengerType, const QString& pasAsso)
{
    // This is the value UpdateExistingElements compares existing FV elements with, so new and
    // changed elements end up alike.
    return typedElement(run, Err::CreateFV, TransFV(), passengerType, run.mcoInfo->strAirlineCode, pasAsso);
}

QString CreateFMElement(RunContext& run, const QString& passengerType, const QString& pasAsso)
{
    // As with FV, the commission is also the value existing FM elements are changed to.
    return typedElement(run, Err::CreateFM, TransFM(), passengerType, run.mcoInfo->strCommission, pasAsso);
}

QString CreateRMElement(RunContext& run, const QString& text)
{
    return directTrap(*run.scriptUI, Err::CreateRM, [&] {
        ParamList input;
        input.Add(TransactionKeys::strKeyText, text);
        input.Add(TransactionKeys::strKeyPasAsso, run.mcoInfo->strPasAsso);
        input.Add(TransactionKeys::strKeySegAsso, run.mcoInfo->strSegAsso);
        const QString entry = TransRM().BuildEntry(input);
        // The text's length decides, not the entry's, and a text exactly at the limit stays whole.
        // What is split is the finished entry, with its associations, so callers must expect ";"
        // between the parts.
        return text.size() > EntryLimits::kRemarkText ? SplitRMString(run, entry) : entry;
    });
}

QString CreateOPElement(RunContext& run)
{
    return directTrap(*run.scriptUI, Err::CreateOP, [&] {
        ParamList input;
        input.Add(TransactionKeys::strKeyText, run.settings->strOPText);
        // The date is worked out by AddDay from the first travel date, while the text comes
        // unchanged from the settings. elementList asks for this element only when blnAddOP is
        // set.
        input.Add(TransactionKeys::strKeyDate, AddDay(run, run.tstGeneral->strFirstTravelDate));
        return TransOP().BuildEntry(input);
    });
}
