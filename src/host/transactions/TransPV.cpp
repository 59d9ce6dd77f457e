#include "host/transactions/TransPV.h"

#include "host/transactions/HostDisplay.h"

ParamList TransPV::ParseResponse(const QString& response) const
{
    ParamList result;
    result.Add(QStringLiteral("strKeyOfficeID"),
               HostDisplay::firstValue(HostDisplay::lines(response), QStringLiteral("OFFICE")));
    return result;
}
