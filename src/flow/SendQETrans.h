#pragma once

#include <QString>

class RunContext;

// Places the booking on the collection office's queue ("80", "80C2": queue number,
// then "C" and the category). When the host did not queue it, the agent chooses
// between going on and ending the run. Script error 80.
void SendQETransaction(RunContext& run, const QString& office, const QString& queue);
