/*
 * Makes the ordinary entry the same as the inherited change entry.
 */
#include "host/transactions/TransElementChange.h"

QString TransElementChange::BuildEntry(const ParamList& input) const
{
    return BuildChangeEntry(input);
}
