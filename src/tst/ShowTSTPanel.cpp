/*
 * Sends the TQTP entry through the host session inside a trap, dropping the answer.
 */
#include "tst/ShowTSTPanel.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/HostSession.h"
#include "host/transactions/TransTQT.h"

void ShowTSTPanel(RunContext& run)
{
    directTrap(*run.scriptUI, Err::TQTPPanel, [&] { run.hostSession->SendEntry(TransTQT().TQTPEntry()); });
}
