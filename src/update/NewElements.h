#pragma once

#include <QString>

class RunContext;

// The entries of the PTA's new elements, one element each; they send nothing.

// The passenger types the element procedures take.
inline const QString kAdultType = QStringLiteral("PAX");
inline const QString kInfantType = QStringLiteral("INF");

QString CreateFOElement(RunContext& run, const QString& passengerType);
QString CreateFPElement(RunContext& run, const QString& passengerType, const QString& pasAsso);
QString CreateFVElement(RunContext& run, const QString& passengerType, const QString& pasAsso);
QString CreateFMElement(RunContext& run, const QString& passengerType, const QString& pasAsso);
// A remark over 124 characters comes back as several RM entries joined by ";".
QString CreateRMElement(RunContext& run, const QString& text);
QString CreateOPElement(RunContext& run);
