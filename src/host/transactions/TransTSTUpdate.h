#pragma once

#include "host/ParamList.h"

#include <QString>

// The pieces of a TST update entry, which the caller joins: head, "/", body, then the
// XF piece and the validity piece as it needs them.
class TransTSTUpdate final {
public:
    QString EntryBody(const ParamList& input) const;
    QString EntryValidity(const ParamList& input) const;
    QString EntryHead(const ParamList& input) const;
};
