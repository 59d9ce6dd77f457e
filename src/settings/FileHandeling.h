#pragma once

class RunContext;

// The INI file beside the program and the agent's settings in it.

// Locates the INI file (run.strIniPath) and checks that it is there, then performs the
// day's start-up stamp. A missing file is script error 10.
void GetIniFile(RunContext& run);
// Reads the settings, the office's own section first and the shared "Settings" after
// it, into run.settings and the PTA dialog. Any failure is script error 29.
void GetSettings(RunContext& run);
// Takes the dialog's values into run.settings and writes each changed one into the
// office's own section. Any failure is script error 28.
void UpdateSettings(RunContext& run);
