/*
 * Builds the print request and reads whether it was accepted.
 */
#include "host/transactions/TransPrint.h"

#include "host/ScriptUtil.h"
#include "host/transactions/HostDisplay.h"
#include "link/TransactionKeys.h"

QString TransPrint::BuildEntry(const ParamList& input) const
{
    return QStringLiteral("PRT/") + ScriptUtil::ItemToText(input.Item(TransactionKeys::strKeyText)).trimmed();
}

ParamList TransPrint::ParseResponse(const QString& response) const
{
    ParamList result;
    // The whole first line must match once trimmed, so further words on it give false, while later
    // lines are ignored.
    result.Add(TransactionKeys::blnKeyResult,
               HostDisplay::lines(response).first().trimmed() == QLatin1String("PRINT REQUEST ACCEPTED"));
    return result;
}
