/*
 * Replaces only how the FM entry is built; the rest is inherited.
 */
#pragma once

#include "host/transactions/ElementTransaction.h"

// Commission.
class TransFM final : public ChangeableElementTransaction {
public:
    QString BuildEntry(const ParamList& input) const override;
};
