#include "host/transactions/TransTSTUpdate.h"

#include "host/ScriptUtil.h"

namespace {

QString text(const ParamList& input, const char* key)
{
    return ScriptUtil::ItemToText(input.Item(QString::fromLatin1(key))).trimmed();
}

} // namespace

QString TransTSTUpdate::EntryBody(const ParamList& input) const
{
    const QStringList taxes = ScriptUtil::ItemToArray(input.Item(QStringLiteral("strKeyTaxArray")));
    return QStringLiteral("FI") + text(input, "strKeyFareIndicator") + QStringLiteral("/FA") + text(input, "strKeyFare")
           + QStringLiteral("/EQ") + text(input, "strKeyEquivFare") + QStringLiteral("/TX")
           + taxes.join(QLatin1Char(','));
}

QString TransTSTUpdate::EntryValidity(const ParamList& input) const
{
    return QStringLiteral("NVA") + text(input, "strKeyNotValidAfter");
}

QString TransTSTUpdate::EntryHead(const ParamList& input) const
{
    QString head = QStringLiteral("TTU/T") + text(input, "strKeyTSTNum");
    if (ScriptUtil::ItemToFlag(input.Item(QStringLiteral("blnKeyPTA"))))
        head += QStringLiteral("/PTA");
    return head;
}
