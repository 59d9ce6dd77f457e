#pragma once

#include "host/transactions/ElementTransaction.h"

// Changes an existing element; a change is its only entry.
class TransElementChange final : public ChangeableElementTransaction {
public:
    QString BuildEntry(const ParamList& input) const override;
};
