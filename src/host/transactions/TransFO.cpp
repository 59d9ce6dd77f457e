/*
 * Writes the FO entry as document number, city and IATA number parted by slashes, which are
 * written even when a part is empty.
 */
#include "host/transactions/TransFO.h"

#include "host/transactions/ElementEntry.h"
#include "link/TransactionKeys.h"

QString TransFO::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("FO") + passengerType(input) + text(input, TransactionKeys::strKeyMPDNumber)
           + QLatin1Char('/') + text(input, TransactionKeys::strKeyCity) + QLatin1Char('/')
           + text(input, TransactionKeys::strKeyIATANumber) + associations(input);
}
