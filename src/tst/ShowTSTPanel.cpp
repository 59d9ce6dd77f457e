#include "tst/ShowTSTPanel.h"

#include "host/transactions/TransTQT.h"
#include "run/RunContext.h"
#include "run/Traps.h"

void ShowTSTPanel(RunContext& run)
{
    directTrap(*run.scriptUI, Err::TQTPPanel, [&] { run.hostSession->SendEntry(TransTQT().TQTPEntry()); });
}
