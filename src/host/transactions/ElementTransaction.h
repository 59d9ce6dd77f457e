#pragma once

#include "host/transactions/TransactionInterfaces.h"

// Element entries are answered with the booking display when the central system
// carried them out: "blnKeyPNRFound".
class ElementTransaction : public EntryBuilder, public ResponseReader {
public:
    ParamList ParseResponse(const QString& response) const final;
};

// An element kind that can also change an existing element: the number, "/", the
// element's new text.
class ChangeableElementTransaction : public ElementTransaction, public ChangeEntryBuilder {
public:
    QString BuildChangeEntry(const ParamList& input) const final;
};
