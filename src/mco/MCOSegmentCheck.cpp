/*
 * Counts the booking's MCO segments and how many of them have an FA ticket number.
 * CheckMCOSegments lets GetMCOCount read the booking again, then goes through the elements by
 * index and puts each into the complete count or the waiting list. Counts and list stay in the
 * object, so allComplete and waiting answer from the last check without asking the host.
 */
#include "mco/MCOSegmentCheck.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/NumberForms.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"
#include "pnr/RetrievePNR.h"

namespace {

constexpr int kRowWidth = 50;

} // namespace

qint16 MCOSegmentCheck::GetMCOCount(bool reread)
{
    directTrap(*m_run.scriptUI, Err::MCOCount, [&] {
        if (reread) {
            IgnoreAndRetrieve(m_run);
            RetrievePNR(m_run);
        }
        m_mcoCount = TransElementRead(*m_run.hostSession).MCOElementCount();
    });
    return m_mcoCount;
}

bool MCOSegmentCheck::CheckMCOSegments()
{
    bool found = false;
    swallowingTrap(*m_run.scriptUI, [&] {
        GetMCOCount(true);
        // Reset only after the count has been read: if that fails, both counts remain those of the
        // last check.
        m_completeCount = 0;
        if (m_mcoCount < 1) {
            m_mcoCount = 0;
            return;
        }
        // The booking has MCO segments: a read that fails below does not make it one
        // without, it leaves the segments counted as not complete and the wait goes on.
        found = true;
        // Cleared only when there are segments to list, so a failed count leaves the former list
        // standing.
        m_waiting.clear();
        const TransElementRead reader(*m_run.hostSession);
        for (qint16 i = 0; i < m_mcoCount; ++i) {
            ParamList list;
            list.Add(TransactionKeys::intKeyIndex, i);
            list.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("MCO"));
            reader.Execute(list);
            const auto item = [&](const QString& key) { return ScriptUtil::ItemToText(list.Item(key)); };
            // With 3 segments of which 1 has a number, the complete count is 1, two rows wait, and
            // allComplete compares 3 <= 1: false.
            if (!item(TransactionKeys::strKeyMCOFATicketNbr).isEmpty())
                ++m_completeCount;
            else
                m_waiting.append({item(TransactionKeys::strKeyElement).leftJustified(kRowWidth),
                                  NumberForms::wholeNumber16(item(TransactionKeys::strKeyElementNr))});
        }
    });
    return found;
}
