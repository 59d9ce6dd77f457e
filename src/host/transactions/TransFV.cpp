/*
 * Writes the validating carrier entry: "FV", passenger type, carrier text and the associations, in
 * that order.
 */
#include "host/transactions/TransFV.h"

#include "host/transactions/ElementEntry.h"
#include "link/TransactionKeys.h"

QString TransFV::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("FV") + passengerType(input) + text(input, TransactionKeys::strKeyText) + associations(input);
}
