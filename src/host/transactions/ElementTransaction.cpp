/*
 * Gives element transactions a shared reading of the answer and a shared form of the change entry.
 */
#include "host/transactions/ElementTransaction.h"

#include "host/transactions/ElementEntry.h"
#include "host/transactions/HostDisplay.h"
#include "link/TransactionKeys.h"

ParamList ElementTransaction::ParseResponse(const QString& response) const
{
    ParamList result;
    result.Add(TransactionKeys::blnKeyPNRFound, HostDisplay::isBookingDisplay(response));
    return result;
}

QString ChangeableElementTransaction::BuildChangeEntry(const ParamList& input) const
{
    // Element 5 with the new text "ABC" gives "5/ABC"; only the number is trimmed, the new text
    // goes out as given.
    return ElementEntry::text(input, TransactionKeys::strKeyElementNr).trimmed() + QLatin1Char('/')
           + ElementEntry::text(input, TransactionKeys::strKeyNewValue);
}
