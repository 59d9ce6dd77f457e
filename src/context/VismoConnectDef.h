#pragma once

class RunContext;

// Creates the run's ScriptUI; nothing else.
void CreateScriptUI(RunContext& run);
// Attaches to the terminal session by creating the run's HostSession; nothing else.
// Any failure is script error 99.
void ConnectSession(RunContext& run);
