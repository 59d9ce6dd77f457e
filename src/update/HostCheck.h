#pragma once

#include "host/transactions/TransactionInterfaces.h"

#include <QString>

// Element entries count as carried out when the host answers with the booking display,
// as the element transactions read it: "blnKeyPNRFound".
bool pnrFound(const ResponseReader& reader, const QString& response);
