#pragma once

#include "host/transactions/TransactionInterfaces.h"

// Reads the answer to the fixed entry "PV": "strKeyOfficeID", the terminal's office.
class TransPV final : public ResponseReader {
public:
    ParamList ParseResponse(const QString& response) const override;
};
