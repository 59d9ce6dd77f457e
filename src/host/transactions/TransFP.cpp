/*
 * Writes the form of payment entry, wrapping the payment text as the two flags ask before the
 * passenger type goes in front.
 */
#include "host/transactions/TransFP.h"

#include "host/ScriptUtil.h"
#include "host/transactions/ElementEntry.h"
#include "link/TransactionKeys.h"

QString TransFP::BuildEntry(const ParamList& input) const
{
    using namespace ElementEntry;
    QString payment = text(input, TransactionKeys::strKeyText);
    if (ScriptUtil::ItemToFlag(input.Item(TransactionKeys::blnKeyPTA)))
        payment.prepend(QStringLiteral("O/PT/"));
    // With both flags set, "CASH" has become "O/PT/CASH" and now ends as "O/PT/CASHAGT".
    if (ScriptUtil::ItemToFlag(input.Item(TransactionKeys::blnKeyLH)))
        payment.append(QStringLiteral("AGT"));
    return QStringLiteral("FP") + passengerType(input) + payment + associations(input);
}
