#pragma once

#include "host/transactions/TransactionInterfaces.h"

// Stored MCO data (TSM) displays: the list of the booking's TSMs, or one TSM with its
// fee when "strNoTSM" (a 16-bit integer) asks for it.
class TransTQM final : public EntryBuilder {
public:
    QString BuildEntry(const ParamList& input) const override;
    // The input list is the one the entry was built from; the display alone decides.
    ParamList ParseResponse(const QString& response, const ParamList& input) const;
};
