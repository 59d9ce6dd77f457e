#pragma once

#include "host/transactions/ElementTransaction.h"

// Remark; its response reader also judges the joined element entries.
class TransRM final : public ChangeableElementTransaction {
public:
    QString BuildEntry(const ParamList& input) const override;
};
