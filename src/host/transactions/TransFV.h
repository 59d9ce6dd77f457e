/*
 * Replaces only how the FV entry is built; the rest is inherited.
 */
#pragma once

#include "host/transactions/ElementTransaction.h"

// Validating carrier.
class TransFV final : public ChangeableElementTransaction {
public:
    QString BuildEntry(const ParamList& input) const override;
};
