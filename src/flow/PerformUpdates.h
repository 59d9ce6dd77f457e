#pragma once

class RunContext;
struct PTAChoices;

// What the agent's OK sets going once the fields are verified and the settings saved:
// the agent's choices into the records, then every change of the PTA in its order,
// and the end of the run. A top level: every failure is shown once (script error 52
// when nothing more precise is pending) and ends the run.
void PerformUpdates(RunContext& run, const PTAChoices& choices);
