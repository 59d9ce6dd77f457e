/*
 * Writes the remark entry from its text and associations; unlike FM and FV, it takes no passenger
 * type.
 */
#include "host/transactions/TransRM.h"

#include "host/transactions/ElementEntry.h"
#include "link/TransactionKeys.h"

QString TransRM::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("RM") + text(input, TransactionKeys::strKeyText) + associations(input);
}
