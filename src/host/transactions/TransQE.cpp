#include "host/transactions/TransQE.h"

#include "host/ScriptUtil.h"

QString TransQE::BuildEntry(const ParamList& input) const
{
    const auto text = [&](const char* key) {
        return ScriptUtil::ItemToText(input.Item(QString::fromLatin1(key))).trimmed();
    };
    const QString office = text("strKeyQueOfficeID");
    const QString queue = text("strKeyQueNumber");
    const QString category = text("strKeyQueCategory");
    if (office.isEmpty() || queue.isEmpty())
        return QString();
    QString entry = QStringLiteral("QE/") + office + QLatin1Char('/') + queue;
    if (!category.isEmpty())
        entry += QLatin1Char('C') + category;
    return entry;
}

ParamList TransQE::ParseResponse(const QString& response) const
{
    ParamList result;
    result.Add(QStringLiteral("blnKeyQuePNR"), response.startsWith(QLatin1String("QUEUE PLACEMENT DONE")));
    result.Add(QStringLiteral("blnKeyQueOn"), response.startsWith(QLatin1String("PNR ALREADY ON QUEUE")));
    return result;
}
