#pragma once

#include "host/ParamList.h"

#include <QString>

// The parts every element entry shares (docs/host-entries.md, "New elements").
namespace ElementEntry {

// "PAX " or "INF " in front of the text; nothing for an empty type.
QString passengerType(const ParamList& input);
// "/P..." and "/S..." from "strKeyPasAsso" and "strKeySegAsso"; nothing for empty ones.
QString associations(const ParamList& input);
QString text(const ParamList& input, const QString& key);

} // namespace ElementEntry
