#pragma once

#include "host/transactions/ElementTransaction.h"

// Form of payment. A PTA's form of payment is written as the old form paid through the
// PTA ("O/PT/"), with "AGT" behind it for an LH office, as the changed ones are.
class TransFP final : public ChangeableElementTransaction {
public:
    QString BuildEntry(const ParamList& input) const override;
};
