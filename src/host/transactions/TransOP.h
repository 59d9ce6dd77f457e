#pragma once

#include "host/transactions/ElementTransaction.h"

// The option (follow-up) element, dated DDMMM.
class TransOP final : public ElementTransaction {
public:
    QString BuildEntry(const ParamList& input) const override;
};
