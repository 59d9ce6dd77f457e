#pragma once

#include <QString>

class RunContext;
struct TSTInfo;

// Fills the record from the display and completes the run's records from it, with
// every check and question on the way. A question answered Cancel, and a TST without
// fare, end the run in order. Script error 44 for a failure of its own.
void ReadTSTData(RunContext& run, const QString& display, TSTInfo& tst);
