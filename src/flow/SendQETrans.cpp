/*
 * Builds one queue entry, sends it through the session and reduces the answer to a yes or no. An
 * entry that could not be built and a booking the host did not queue both come out as no, and lead
 * to the same question to the agent. OK returns to the caller, which goes on with its next step;
 * Cancel ends the run.
 */
#include "flow/SendQETrans.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/HostSession.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransQE.h"
#include "link/TransactionKeys.h"

namespace {

const QString kNotQueued = QStringLiteral("PNR was not Queued correctly ! ");
const QString kContinueOrTerminate = QStringLiteral("\r\nPress 'OK' to continue or 'Cancel' to terminate.");

bool placedOnQueue(RunContext& run, const QString& office, const QString& queue)
{
    return directTrap(*run.scriptUI, Err::SendQE, [&] {
        QString number = queue;
        QString category;
        // "80C2" gives number 80 and category 2, since Field counts its pieces from 1; "80" has no
        // "C" and leaves the category empty.
        if (queue.contains(QLatin1Char('C'))) {
            number = ScriptUtil::Field(queue, 1, QStringLiteral("C"));
            category = ScriptUtil::Field(queue, 2, QStringLiteral("C"));
        }
        const TransQE qe;
        ParamList input;
        input.Add(TransactionKeys::strKeyQueNumber, number);
        input.Add(TransactionKeys::strKeyQueCategory, category);
        input.Add(TransactionKeys::strKeyQueOfficeID, office);
        input.Add(TransactionKeys::blnKeyRetain, false);
        input.Add(TransactionKeys::blnKeyRetrieve, false);
        const QString entry = qe.BuildEntry(input);
        // Without an entry nothing is sent to the host.
        if (entry.isEmpty())
            return false;
        const ParamList result = qe.ParseResponse(run.hostSession->SendEntry(entry));
        // Either flag is enough to count as queued.
        return ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyQuePNR))
               || ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyQueOn));
    });
}

} // namespace

void SendQETransaction(RunContext& run, const QString& office, const QString& queue)
{
    if (placedOnQueue(run, office, queue))
        return;
    if (run.scriptUI->MsgBox(kNotQueued + kContinueOrTerminate, MessageStyle::OkCancel, kScriptTitle)
        == PromptAnswer::Cancel) {
        // The reason is set before EndScript, the same order as at the end of PerformUpdates.
        run.endsBecause(QStringLiteral("the agent answered Cancel when the booking was not queued; "
                                       "the PTA's elements were entered"));
        run.EndScript();
    }
}
