#pragma once

#include "host/transactions/TransactionInterfaces.h"

// Queue placement. "blnKeyRetain" and "blnKeyRetrieve" are false in every run and
// write nothing: placing a booking on a queue leaves it as it is.
class TransQE final : public EntryBuilder, public ResponseReader {
public:
    // Empty when the office or the queue number is missing: there is nothing to send.
    QString BuildEntry(const ParamList& input) const override;
    ParamList ParseResponse(const QString& response) const override;
};
