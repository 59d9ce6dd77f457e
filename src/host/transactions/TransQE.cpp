/*
 * Builds the queue placement entry and turns the answer into two flags.
 */
#include "host/transactions/TransQE.h"

#include "host/ScriptUtil.h"
#include "link/TransactionKeys.h"

QString TransQE::BuildEntry(const ParamList& input) const
{
    const auto text = [&](const QString& key) { return ScriptUtil::ItemToText(input.Item(key)).trimmed(); };
    const QString office = text(TransactionKeys::strKeyQueOfficeID);
    const QString queue = text(TransactionKeys::strKeyQueNumber);
    const QString category = text(TransactionKeys::strKeyQueCategory);
    if (office.isEmpty() || queue.isEmpty())
        return QString();
    // Office "ABC", queue "8" and category "1" give "QE/ABC/8C1"; without a category the entry
    // ends after the queue number.
    QString entry = QStringLiteral("QE/") + office + QLatin1Char('/') + queue;
    if (!category.isEmpty())
        entry += QLatin1Char('C') + category;
    return entry;
}

ParamList TransQE::ParseResponse(const QString& response) const
{
    ParamList result;
    // The two openings exclude each other, so at most one flag is true; both false means the
    // placement was rejected.
    result.Add(TransactionKeys::blnKeyQuePNR, response.startsWith(QLatin1String("QUEUE PLACEMENT DONE")));
    result.Add(TransactionKeys::blnKeyQueOn, response.startsWith(QLatin1String("PNR ALREADY ON QUEUE")));
    return result;
}
