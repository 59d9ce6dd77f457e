#pragma once

class FrmPTA;
struct PTAChoices;
struct PTAProposals;

// Where the PTA dialog meets the run's records: start-up's proposals go into its
// controls, the agent's choices come back out of them.

// Puts the proposals into the controls. The texts go in in the order start-up makes
// them and the remark last, so each field's own handling (the queue beside an office,
// the yellow of a required field, OK's availability) ends where the proposals leave it.
void showProposals(FrmPTA& form, const PTAProposals& proposals);
// What the dialog holds now, the texts without their outer blanks.
PTAChoices readChoices(const FrmPTA& form);
