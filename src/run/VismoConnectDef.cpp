/*
 * Creates the run's scriptUI and host session; CreateScriptUI must run first, because
 * ConnectSession's trap dereferences scriptUI.
 */
#include "run/VismoConnectDef.h"

#include "run/RunContext.h"
#include "run/Traps.h"

void CreateScriptUI(RunContext& run)
{
    run.scriptUI = std::make_unique<ScriptUI>(*run.environment().prompt);
}

void ConnectSession(RunContext& run)
{
    directTrap(*run.scriptUI, Err::ConnectSession,
               [&] { run.hostSession = std::make_unique<HostSession>(run.environment().attachSession()); });
}
