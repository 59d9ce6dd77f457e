#include "update/SendPNRTrans.h"

#include "host/transactions/RMStringSplitter.h"
#include "run/RunContext.h"
#include "run/Traps.h"

#include <stdexcept>

QString SplitRMString(RunContext& run, const QString& entry)
{
    return directTrap(*run.scriptUI, Err::SplitRM, [&] {
        const QStringList pieces = RMStringSplitter().SplitEntry(entry);
        if (pieces.isEmpty())
            throw std::invalid_argument("the splitter gave no piece");
        return pieces.join(QLatin1Char(';'));
    });
}
