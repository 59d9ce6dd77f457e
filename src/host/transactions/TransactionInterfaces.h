#pragma once

#include "host/ParamList.h"

#include <QString>

// The two interfaces through which the system uses the host's transaction classes: the
// transaction interface (an entry built from a list, a response read into a new list)
// and the change interface (the entry that changes an existing element). A class offers
// the parts its kind of entry has.

class EntryBuilder {
public:
    virtual ~EntryBuilder() = default;
    virtual QString BuildEntry(const ParamList& input) const = 0;
};

class ResponseReader {
public:
    virtual ~ResponseReader() = default;
    // Never fails: a display it does not recognise reads as a rejection.
    virtual ParamList ParseResponse(const QString& response) const = 0;
};

class ChangeEntryBuilder {
public:
    virtual ~ChangeEntryBuilder() = default;
    // From "strKeyElementNr" and "strKeyNewValue".
    virtual QString BuildChangeEntry(const ParamList& input) const = 0;
};
