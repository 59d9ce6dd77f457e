/*
 * Builds the text parts that element entries have in common from the parameters of a transaction.
 * An absent parameter reads as an empty text and adds nothing.
 */
#include "host/transactions/ElementEntry.h"

#include "host/ScriptUtil.h"
#include "link/TransactionKeys.h"

namespace ElementEntry {

QString text(const ParamList& input, const QString& key)
{
    return ScriptUtil::ItemToText(input.Item(key));
}

QString passengerType(const ParamList& input)
{
    const QString type = text(input, TransactionKeys::strKeyPasID).trimmed();
    return type.isEmpty() ? QString() : type + QLatin1Char(' ');
}

QString associations(const ParamList& input)
{
    QString written;
    const QString passengers = text(input, TransactionKeys::strKeyPasAsso).trimmed();
    const QString segments = text(input, TransactionKeys::strKeySegAsso).trimmed();
    if (!passengers.isEmpty())
        written += QStringLiteral("/P") + passengers;
    // Passengers come before segments: "1-2" and "3" give "/P1-2/S3", and segments alone give
    // "/S3".
    if (!segments.isEmpty())
        written += QStringLiteral("/S") + segments;
    return written;
}

} // namespace ElementEntry
