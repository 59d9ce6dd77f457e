#pragma once

// The warnings of the TST reading that the agent sees at most once per run: each flag
// is set when the agent answered OK to it, and never reset.
struct TSTWarnings {
    bool blnSalesIndConfirmed = false;
    bool blnMultiFOPConfirmed = false;
    bool blnFPMissingConfirmed = false;
};
