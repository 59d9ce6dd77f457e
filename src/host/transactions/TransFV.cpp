#include "host/transactions/TransFV.h"

#include "host/transactions/ElementEntry.h"

QString TransFV::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("FV") + passengerType(input) + text(input, QStringLiteral("strKeyText"))
           + associations(input);
}
