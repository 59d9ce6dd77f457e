#pragma once

class RunContext;
struct PTAChoices;

// The INI file beside the program and the agent's settings in it.

// Locates the INI file (run.strIniPath) and checks that it is there, then performs the
// day's start-up stamp. A missing file is script error 10.
void GetIniFile(RunContext& run);
// Reads the settings, the office's own section first and the shared "Settings" after
// it, into run.settings and the dialog's proposals. Any failure is script error 29.
void GetSettings(RunContext& run);
// Takes the agent's choices into run.settings and writes each changed one into the
// office's own section. Any failure is script error 28.
void UpdateSettings(RunContext& run, const PTAChoices& choices);
