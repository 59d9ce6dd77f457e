#pragma once

#include <functional>

class RunContext;
struct PTAChoices;

// What the PTA dialog's OK sets going once the agent's choices are verified and saved:
// the run's update sequence, which the flow hands the dialog rather than the dialog
// knowing it.
using UpdateSequence = std::function<void(RunContext&, const PTAChoices&)>;
