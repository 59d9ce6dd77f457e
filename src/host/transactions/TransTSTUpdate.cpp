/*
 * Builds the pieces of a TST update entry from the caller's list. Each piece stands alone and
 * carries no slash at its ends, so the caller must put the separators between them.
 */
#include "host/transactions/TransTSTUpdate.h"

#include "host/ScriptUtil.h"
#include "link/TransactionKeys.h"

namespace {

QString text(const ParamList& input, const QString& key)
{
    return ScriptUtil::ItemToText(input.Item(key)).trimmed();
}

} // namespace

QString TransTSTUpdate::EntryBody(const ParamList& input) const
{
    const QStringList taxes = ScriptUtil::ItemToArray(input.Item(TransactionKeys::strKeyTaxArray));
    // The prefixes are written even for empty values, so each field keeps its place: indicator
    // "0", fare "100", no equivalent and taxes "A" and "B" give "FI0/FA100/EQ/TXA,B".
    return QStringLiteral("FI") + text(input, TransactionKeys::strKeyFareIndicator) + QStringLiteral("/FA")
           + text(input, TransactionKeys::strKeyFare) + QStringLiteral("/EQ")
           + text(input, TransactionKeys::strKeyEquivFare) + QStringLiteral("/TX") + taxes.join(QLatin1Char(','));
}

QString TransTSTUpdate::EntryValidity(const ParamList& input) const
{
    return QStringLiteral("NVA") + text(input, TransactionKeys::strKeyNotValidAfter);
}

QString TransTSTUpdate::EntryHead(const ParamList& input) const
{
    QString head = QStringLiteral("TTU/T") + text(input, TransactionKeys::strKeyTSTNum);
    if (ScriptUtil::ItemToFlag(input.Item(TransactionKeys::blnKeyPTA)))
        head += QStringLiteral("/PTA");
    return head;
}
