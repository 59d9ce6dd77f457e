#include "host/transactions/ElementTransaction.h"

#include "host/transactions/ElementEntry.h"
#include "host/transactions/HostDisplay.h"

ParamList ElementTransaction::ParseResponse(const QString& response) const
{
    ParamList result;
    result.Add(QStringLiteral("blnKeyPNRFound"), HostDisplay::isBookingDisplay(response));
    return result;
}

QString ChangeableElementTransaction::BuildChangeEntry(const ParamList& input) const
{
    return ElementEntry::text(input, QStringLiteral("strKeyElementNr")).trimmed() + QLatin1Char('/')
           + ElementEntry::text(input, QStringLiteral("strKeyNewValue"));
}
