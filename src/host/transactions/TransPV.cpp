/*
 * Takes the office from the display's "OFFICE" line; no other part of the response is looked at.
 */
#include "host/transactions/TransPV.h"

#include "host/transactions/HostDisplay.h"
#include "link/TransactionKeys.h"

ParamList TransPV::ParseResponse(const QString& response) const
{
    ParamList result;
    result.Add(TransactionKeys::strKeyOfficeID,
               HostDisplay::firstValue(HostDisplay::lines(response), QStringLiteral("OFFICE")));
    return result;
}
