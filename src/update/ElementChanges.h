#pragma once

#include <QString>

class RunContext;

// Changes of the elements the booking already holds: the TK, PWCT, FV, FM and FP
// elements, in this order.

// `office` is the trimmed collection office, possibly empty. Script error 60 on an
// unexpected failure; each change raises its own error.
void UpdateExistingElements(RunContext& run, const QString& office);
void UpdateTKElement(RunContext& run, const QString& office);
void UpdateFPElement(RunContext& run, const QString& elementNr, const QString& currentText);
void UpdateFVElement(RunContext& run, const QString& elementNr, const QString& newText);
void UpdateFMElement(RunContext& run, const QString& elementNr, const QString& newText);
void UpdateRMPWCTElement(RunContext& run);
