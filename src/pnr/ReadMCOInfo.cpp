/*
 * Fills the run's MCOInfo from one element read, putting the airline code through two INI lookups
 * on the way. The answers are taken from the same ParamList that carried the request, so they can
 * be fetched only after Execute. The record is written field by field: a run that ends at the
 * airline check has the new number and airline in it, but still the former commission and form of
 * payment.
 */
#include "pnr/ReadMCOInfo.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/IniAccess.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"

namespace {

// The office's own value, else the one shared by every office.
QString officeOrShared(RunContext& run, const QString& officeKey, const QString& section, const QString& key)
{
    // An empty value counts as no value, so an office cannot blank out a shared entry with an
    // empty one of its own.
    const QString own = run.iniAccess().ReadValue(run.strIniPath, run.strTerminalOfficeID, officeKey);
    return own.isEmpty() ? run.iniAccess().ReadValue(run.strIniPath, section, key) : own;
}

} // namespace

void ReadMCOInfo(RunContext& run, qint16 index)
{
    ScriptUI& ui = *run.scriptUI;
    checkingTrap(ui, Err::ReadMCOInfo, [&] {
        ParamList list;
        list.Add(TransactionKeys::intKeyIndex, index);
        list.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("MCO"));
        TransElementRead(*run.hostSession).Execute(list);
        const auto item = [&](const QString& key) { return ScriptUtil::ItemToText(list.Item(key)); };

        MCOInfo& mco = *run.mcoInfo;
        mco.strMCONumber = item(TransactionKeys::strKeyMCOFATicketNbr);
        mco.strAirlineCode = item(TransactionKeys::strKeyAirline);

        const QString airline = mco.strAirlineCode;
        // For airline SK the office's section is asked for the key FVExceptionSK, then the section
        // FVException for the key SK. When both are empty, the booking's code stays.
        const QString replacement =
            officeOrShared(run, QStringLiteral("FVException") + airline, QStringLiteral("FVException"), airline);
        if (!replacement.isEmpty())
            mco.strAirlineCode = replacement;

        // This check comes after the replacement, so it judges the code that goes on into the
        // record, not the one in the booking.
        const QString notValid = officeOrShared(run, QStringLiteral("AirlinesNotValid"), QStringLiteral("Airlines"),
                                                QStringLiteral("NotValid"));
        // The list is searched as one text; an empty code is found in any list.
        if (!notValid.isEmpty() && notValid.contains(mco.strAirlineCode))
            raiseScriptError(ui, Err::AirlineNotValid);

        mco.strCommission = item(TransactionKeys::strKeyMCOFMElement);
        mco.strFormOfPayment = item(TransactionKeys::strKeyMCOFPElement);
    });
}
