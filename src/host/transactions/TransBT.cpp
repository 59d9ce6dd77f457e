#include "host/transactions/TransBT.h"

#include "host/ScriptUtil.h"
#include "host/transactions/ElementEntry.h"

QString TransBT::BuildEntry(const ParamList& input) const
{
    QString entry = QStringLiteral("BT");
    if (ScriptUtil::ItemToFlag(input.Item(QStringLiteral("strKeyRetain"))))
        entry += QLatin1Char('R');
    return entry + ElementEntry::associations(input);
}
