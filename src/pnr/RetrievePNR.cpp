/*
 * Both functions work through the open host session and share one error number, so scriptUI and
 * hostSession must exist before either is called.
 */
#include "pnr/RetrievePNR.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/HostSession.h"

void RetrievePNR(RunContext& run)
{
    directTrap(*run.scriptUI, Err::RetrievePNR, [&] { run.hostSession->RetrieveActivePNR(); });
}

void IgnoreAndRetrieve(RunContext& run)
{
    directTrap(*run.scriptUI, Err::RetrievePNR, [&] {
        if (!run.hostSession->SendEntryOK(QStringLiteral("IR")))
            run.scriptUI->MsgBox(QStringLiteral("No IR"), MessageStyle::OkOnly, QString());
    });
}
