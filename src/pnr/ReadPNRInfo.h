#pragma once

class RunContext;

// Checks that the active booking was ended and holds the mandatory elements and a
// ticketing element, and reads the facts every later step relies on into PNRInfo:
// the ticketing element, the first flown segment, whether an FP element exists and
// the responsible office. A failed check ends the run with what the agent must fix;
// any other failure is script error 30.
void ReadPNRInfo(RunContext& run);
