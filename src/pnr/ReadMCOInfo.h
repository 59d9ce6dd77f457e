#pragma once

#include <QtGlobal>

class RunContext;

// Reads the MCO segment at the index (from 0, among the booking's MCO segments) into
// MCOInfo: its document number, its airline (or the one the INI file puts in its
// place), its commission and its form of payment. An airline the INI file calls not
// valid for MCOs ends the run; any other failure is script error 90.
void ReadMCOInfo(RunContext& run, qint16 index);
