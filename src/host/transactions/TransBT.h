#pragma once

#include "host/transactions/TransactionInterfaces.h"

// The back-office transmission. "blnKeyResult" when the central system carried it out:
// the end of the transaction with the record locator, or for a retained transmission
// the booking display.
class TransBT final : public EntryBuilder, public ResponseReader {
public:
    QString BuildEntry(const ParamList& input) const override;
    ParamList ParseResponse(const QString& response) const override;
};
