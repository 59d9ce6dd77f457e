#include "pnr/RetrievePNR.h"

#include "run/RunContext.h"
#include "run/Traps.h"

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
