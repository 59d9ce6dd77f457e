#pragma once

#include "host/transactions/TransactionInterfaces.h"

// The print request: "blnKeyResult" when the central system accepted it.
class TransPrint final : public EntryBuilder, public ResponseReader {
public:
    QString BuildEntry(const ParamList& input) const override;
    ParamList ParseResponse(const QString& response) const override;
};
