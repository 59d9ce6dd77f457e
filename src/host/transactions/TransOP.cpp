#include "host/transactions/TransOP.h"

#include "host/transactions/ElementEntry.h"

QString TransOP::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("OP") + text(input, QStringLiteral("strKeyDate")).trimmed() + QLatin1Char('/')
           + text(input, QStringLiteral("strKeyText"));
}
