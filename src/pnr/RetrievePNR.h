#pragma once

class RunContext;

// Makes sure the terminal has an active booking. Any failure is script error 36.
void RetrievePNR(RunContext& run);
// Throws away the booking's unended changes and loads it again from the central
// system ("IR"). A refused IR is told in a plain box and the run goes on; any other
// failure is script error 36.
void IgnoreAndRetrieve(RunContext& run);
