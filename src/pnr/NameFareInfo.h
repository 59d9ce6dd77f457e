#pragma once

class RunContext;
struct TSTInfo;

// The booking's passengers and fare element for one TST, read once for every TST.

// Counts the name elements the TST covers and records them as passenger associations:
// the TST's own (adults) and the run's adult or infant association. A name counts
// only when the TST's names text lists it as a whole name, so SMITH/J MR is not found
// inside SMITH/J MRS, and an infant TST counts only the infants it names (every infant
// when it names none of them as the name elements write them). Script error 31.
void ReadNameInfo(RunContext& run, TSTInfo& tst);

// Finds the FS element that belongs to the TST and leaves its net fare, selling fare
// and tour code in TSTTotals (all three empty when none belongs; untouched when the
// booking has no FS element). Script error 33.
void ReadFareInfo(RunContext& run, const TSTInfo& tst);
