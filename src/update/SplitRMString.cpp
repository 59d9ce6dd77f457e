/*
 * Joins the pieces the splitter cuts from one RM entry, inside the trap for Err::SplitRM, so no
 * pieces means an error, not an empty entry.
 */
#include "update/SplitRMString.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/transactions/RMStringSplitter.h"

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
