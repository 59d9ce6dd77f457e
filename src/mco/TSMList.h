#pragma once

#include <QtGlobal>

class RunContext;

// The TSM step: finds out which MCO segment the run works on and what its fee is,
// letting the agent choose when the booking holds several TSMs. Everything is kept in
// TSMInfo, the fee also in MCOInfo. True when the step is done; every failure raises.
bool GetTSMInfo(RunContext& run);
// The plain stored-fare display; its answer is not used.
void SendTQT(RunContext& run);
// The TSM display: the list of the booking's TSMs for 0, else that TSM with its fee.
// Keeps what it shows in TSMInfo; a display the host refused, or one TSM without a
// fee, is script error 110.
bool SendTQM(RunContext& run, qint16 number);
// Asks for the TSM list, lets the agent choose among several, asks for the chosen
// TSM and keeps its fee.
void SelectTSM(RunContext& run);
