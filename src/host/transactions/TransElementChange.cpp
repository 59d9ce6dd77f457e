#include "host/transactions/TransElementChange.h"

#include "host/transactions/ElementEntry.h"

QString TransElementChange::BuildEntry(const ParamList& input) const
{
    return BuildChangeEntry(input);
}
