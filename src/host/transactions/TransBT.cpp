/*
 * Writes the BT entry from the parameters and judges its answer, which may be an
 * end-of-transaction line or a booking display.
 */
#include "host/transactions/TransBT.h"

#include "host/ScriptUtil.h"
#include "host/transactions/ElementEntry.h"
#include "host/transactions/HostDisplay.h"
#include "link/TransactionKeys.h"

#include <QRegularExpression>

QString TransBT::BuildEntry(const ParamList& input) const
{
    QString entry = QStringLiteral("BT");
    if (ScriptUtil::ItemToFlag(input.Item(TransactionKeys::strKeyRetain)))
        entry += QLatin1Char('R');
    // The R has to precede the associations: a retained entry for passenger 1 and segment 2 is
    // "BTR/P1/S2".
    return entry + ElementEntry::associations(input);
}

ParamList TransBT::ParseResponse(const QString& response) const
{
    static const QRegularExpression ended(QStringLiteral("\\ABT SENT - END OF TRANSACTION [A-Z0-9]{6}\\z"));
    ParamList result;
    // Taking the first line is valid for an empty response too, since lines() returns at least one
    // entry.
    const QString first = HostDisplay::lines(response).first().trimmed();
    result.Add(TransactionKeys::blnKeyResult, ended.match(first).hasMatch() || HostDisplay::isBookingDisplay(response));
    return result;
}
