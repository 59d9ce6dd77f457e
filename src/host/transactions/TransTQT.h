#pragma once

#include "host/transactions/TransactionInterfaces.h"

// Stored fare (TST) displays: the plain display, the panel, one TST or the list, and
// the reading of a TST display or list (also the answer to a TST update).
class TransTQT final : public EntryBuilder, public ResponseReader {
public:
    QString TQTEntry() const;
    QString TQTPEntry() const;
    // Without "strKeyTSTNum" the entry that displays the booking's TSTs.
    QString BuildEntry(const ParamList& input) const override;
    ParamList ParseResponse(const QString& response) const override;
};
