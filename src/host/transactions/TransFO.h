#pragma once

#include "host/transactions/ElementTransaction.h"

// The FO element that records the MCO/MPD document of the PTA.
class TransFO final : public ElementTransaction {
public:
    QString BuildEntry(const ParamList& input) const override;
};
