#pragma once

class RunContext;

// Waits until every MCO segment of the booking carries its FA element (the wait
// dialog, shown only when one does not yet). The agent's Cancel ends the run in order;
// any failure of the wait itself is passed over and the run goes on.
void WaitForMCOSegments(RunContext& run);
