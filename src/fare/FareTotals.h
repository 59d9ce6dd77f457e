#pragma once

class RunContext;

// Adds the current TSTTotals (already multiplied per passenger) into MCOInfo: the
// first TST's texts unchanged, later sums as whole numbers, taxes merged by code.
// Script error 21 on failure.
void AddTSTValues(RunContext& run);

// Sets MCOInfo.strTotalFare from the summed fare (or equivalent fare) and taxes, for
// TSTs that carry no usable total. Script error 20 on failure.
void CalcTotalFare(RunContext& run);
