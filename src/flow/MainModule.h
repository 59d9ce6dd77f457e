#pragma once

class RunContext;

// The program's entry: reads the booking, the MCO segment and the stored fares and
// shows the PTA dialog, after which the run lives in the dialog. Never throws: every
// failure is shown once and ends the run.
void Main(RunContext& run);
