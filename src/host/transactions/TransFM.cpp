/*
 * Writes the commission entry in a fixed order: "FM", passenger type, commission text, then the
 * associations.
 */
#include "host/transactions/TransFM.h"

#include "host/transactions/ElementEntry.h"
#include "link/TransactionKeys.h"

QString TransFM::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("FM") + passengerType(input) + text(input, TransactionKeys::strKeyText) + associations(input);
}
