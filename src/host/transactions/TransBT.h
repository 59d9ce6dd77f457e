#pragma once

#include "host/transactions/TransactionInterfaces.h"

// The back-office transmission; its answer is not read.
class TransBT final : public EntryBuilder {
public:
    QString BuildEntry(const ParamList& input) const override;
};
