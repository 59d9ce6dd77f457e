#pragma once

#include "host/ParamList.h"

#include <QString>

// Reads the display of one TST (docs/host-entries.md) into the keys of each reading.
// A line the display lacks gives an empty text; a display that is not that of one TST
// fails (std::invalid_argument).
class TransTSTRead final {
public:
    void ReadFare(ParamList& list, const QString& display) const;
    void ReadElements(ParamList& list, const QString& display) const;
    void ReadItinerary(ParamList& list, const QString& display) const;
    void ReadNames(ParamList& list, const QString& display) const;
};
