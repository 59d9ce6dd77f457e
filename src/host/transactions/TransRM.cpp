#include "host/transactions/TransRM.h"

#include "host/transactions/ElementEntry.h"

QString TransRM::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("RM") + text(input, QStringLiteral("strKeyText")) + associations(input);
}
