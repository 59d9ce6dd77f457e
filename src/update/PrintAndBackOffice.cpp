/*
 * Sends the print entry and the BT entry, each in the same steps: build, send, read the result
 * flag from the answer, and raise the rejection error if it is not set. One transaction object
 * both builds the entry and reads its answer.
 */
#include "update/PrintAndBackOffice.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/HostSession.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransBT.h"
#include "host/transactions/TransPrint.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"

namespace {

// These answers are judged by blnKeyResult, not by the booking display that pnrFound looks for
// after element entries.
bool resultFlag(const ResponseReader& reader, const QString& response)
{
    return ScriptUtil::ItemToFlag(reader.ParseResponse(response).Item(TransactionKeys::blnKeyResult));
}

} // namespace

void SendPrintPNR(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::PrintPNR, [&] {
        const TransPrint print;
        ParamList input;
        input.Add(TransactionKeys::strKeyText, QStringLiteral("RT"));
        const QString response = run.hostSession->SendEntry(print.BuildEntry(input));
        if (!resultFlag(print, response))
            raiseScriptError(*run.scriptUI, Err::PrintPNR.rejected());
    });
}

void SendBT(RunContext& run, bool retain)
{
    directTrap(*run.scriptUI, Err::SendBT, [&] {
        const TransBT bt;
        ParamList input;
        input.Add(TransactionKeys::strKeyRetain, retain);
        // The two associations go in together or not at all; without the setting the parameters
        // hold just the retain flag.
        if (run.settings->blnAddPasSegAsso) {
            input.Add(TransactionKeys::strKeyPasAsso, run.mcoInfo->strPasAsso);
            input.Add(TransactionKeys::strKeySegAsso, run.mcoInfo->strSegAsso);
        }
        const QString response = run.hostSession->SendEntry(bt.BuildEntry(input));
        // A transmission the host refused would leave the back office without the
        // booking while the agent is told nothing: the warning names the refusal.
        if (!resultFlag(bt, response))
            raiseScriptError(*run.scriptUI, Err::SendBT.rejected());
    });
}
