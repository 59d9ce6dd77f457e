/*
 * Reads two things from the booking's elements under their own error traps: whether a follow-up
 * option exists already, and which PWCT remark belongs to the chosen segments. Both walk the
 * host's elements by index from 0, with a fresh parameter list that carries the index in and the
 * fields out.
 */
#include "pnr/OptionPWCTInfo.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/DateArithmetic.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/PTAProposals.h"
#include "records/TSTGeneral.h"

namespace {

// The day is searched as plain text anywhere in the element, so it must be written as the host
// writes it.
bool bookingHoldsOption(RunContext& run, const QString& day)
{
    const TransElementRead reader(*run.hostSession);
    bool found = false;
    for (qint16 i = 0, count = reader.OPCount(); i < count; ++i) {
        ParamList list;
        list.Add(TransactionKeys::intKeyIndex, i);
        reader.ReadOP(list);
        if (ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyElement)).contains(day))
            found = true;
    }
    return found;
}

} // namespace

void ReadOptionInfo(RunContext& run)
{
    directTrap(*run.scriptUI, Err::OptionInfo, [&] {
        // The empty test has to stay first: it keeps AddDay from being given an empty date.
        const QString& firstTravelDate = run.tstGeneral->strFirstTravelDate;
        if (firstTravelDate.isEmpty() || bookingHoldsOption(run, AddDay(run, firstTravelDate)))
            run.ptaProposals.blnOPSwitchedOff = true;
    });
}

// Needs strSegAsso in MCOInfo to be set beforehand. The first fitting remark wins; when none fits,
// PNRInfo keeps its values.
void ReadPWCTInfo(RunContext& run)
{
    directTrap(*run.scriptUI, Err::PWCTInfo, [&] {
        const TransElementRead reader(*run.hostSession);
        const QString& chosenSegments = run.mcoInfo->strSegAsso;
        for (qint16 i = 0, count = reader.RemarkCount(); i < count; ++i) {
            ParamList list;
            list.Add(TransactionKeys::intKeyIndex, i);
            reader.ReadRemark(list);
            const QString text = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyText));
            const QString segments = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeySegAsso));
            if (text.left(4).trimmed() != QLatin1String("PWCT"))
                continue;
            // Segments are compared as text, so the same segments written differently do not
            // match.
            if (segments.isEmpty() || segments == chosenSegments || chosenSegments.isEmpty()) {
                run.pnrInfo->strRMPWCTNumber = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyElementNr));
                run.pnrInfo->strRMPWCTAction = text.mid(4).trimmed();
                return;
            }
        }
    });
}
