#include "host/transactions/TransFP.h"

#include "host/ScriptUtil.h"
#include "host/transactions/ElementEntry.h"

QString TransFP::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    QString payment = text(input, QStringLiteral("strKeyText"));
    if (ScriptUtil::ItemToFlag(input.Item(QStringLiteral("blnKeyPTA"))))
        payment.prepend(QStringLiteral("O/PT/"));
    if (ScriptUtil::ItemToFlag(input.Item(QStringLiteral("blnKeyLH"))))
        payment.append(QStringLiteral("AGT"));
    return QStringLiteral("FP") + passengerType(input) + payment + associations(input);
}
