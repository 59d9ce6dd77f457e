#include "host/transactions/TransFO.h"

#include "host/transactions/ElementEntry.h"

QString TransFO::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("FO") + passengerType(input) + text(input, QStringLiteral("strKeyMPDNumber"))
           + QLatin1Char('/') + text(input, QStringLiteral("strKeyCity")) + QLatin1Char('/')
           + text(input, QStringLiteral("strKeyIATANumber")) + associations(input);
}
