/*
 * Goes through the booking's OSI elements until one with a text belongs to SK, and sends the entry
 * only when the search ends without one.
 */
#include "pnr/CheckOSI.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/HostSession.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"

namespace {

bool holdsSKOSI(const TransElementRead& reader)
{
    const qint16 count = reader.OSICount();
    for (qint16 i = 0; i < count; ++i) {
        ParamList list;
        list.Add(TransactionKeys::intKeyIndex, i);
        list.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("OSI"));
        reader.Execute(list);
        const QString text = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyElement));
        const QString airline = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyAirline));
        // Both conditions must hold for the same element: one for SK without a text does not end
        // the search. If the second of three matches, the third is not read; a booking with no OSI
        // element gives false, so the entry is sent.
        if (!text.isEmpty() && airline == QLatin1String("SK"))
            return true;
    }
    return false;
}

} // namespace

void CheckOSI(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::OSIInfo, [&] {
        if (!holdsSKOSI(TransElementRead(*run.hostSession)))
            run.hostSession->SendEntryEx(QStringLiteral("OS SK PTA"));
    });
}
