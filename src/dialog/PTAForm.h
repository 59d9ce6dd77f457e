#pragma once

#include "dialog/UpdateSequence.h"

class FrmPTA;
class RunContext;

// The PTA dialog's life in the run: loaded hidden and given the settings, shown once
// every proposal is in, confirmed or cancelled by the agent.

// Loads the dialog without showing it, with what its OK sets going, and reads the
// settings for it. Any failure is script error 3.
void Form_Init(RunContext& run, UpdateSequence updates);
// Shows the dialog modeless with start-up's proposals, fills the MCO fee, sets the
// initial focus and warns about fares that disagree. Any failure is script error 2.
void Form_Display(RunContext& run);
// Lets OK be pressed (enabled and the default button) exactly when every required
// field holds something.
void UpdateOKButton(FrmPTA& form);
// OK: verify, read the agent's choices back, save the settings, then the updates.
void cmdOK_Click(RunContext& run);
// Cancel, and Esc: the run ends at once; nothing is saved and the booking is untouched.
void cmdCancel_Click(RunContext& run);
