/*
 * Writes the option entry, such as "OP15MAR/CALL"; unlike the remark entry it carries no
 * associations.
 */
#include "host/transactions/TransOP.h"

#include "host/transactions/ElementEntry.h"
#include "link/TransactionKeys.h"

QString TransOP::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    return QStringLiteral("OP") + text(input, TransactionKeys::strKeyDate).trimmed() + QLatin1Char('/')
           + text(input, TransactionKeys::strKeyText);
}
