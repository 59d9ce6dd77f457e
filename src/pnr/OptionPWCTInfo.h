#pragma once

class RunContext;

// The option and PWCT remarks already in the booking, read once after the TSTs.

// Switches the dialog's OP option off (unchecked and disabled) when the booking holds
// an OP element for the day after the first travel date, and when the TSTs gave no
// first travel date at all: then there is no day to follow up. Script error 34.
void ReadOptionInfo(RunContext& run);

// Takes the booking's PWCT remark for the chosen segments (or one without segments)
// into PNRInfo: its element number and its text after the word PWCT. Script error 32.
void ReadPWCTInfo(RunContext& run);
