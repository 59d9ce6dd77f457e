#pragma once

class RunContext;

// Returns the terminal to the TST panel; the answer is not read. Script error 45.
void ShowTSTPanel(RunContext& run);
