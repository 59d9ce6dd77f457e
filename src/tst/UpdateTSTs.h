#pragma once

class RunContext;

// Marks every TST read in this run for the PTA, restating its fare, fare indicator,
// equivalent fare and taxes, its XF breakdown and, when a TST of the run has a
// not-valid-after date, the first travel date as that date. Ends at the first TST the
// host refuses. Script error 40.
void UpdateTSTs(RunContext& run);
