/*
 * Creates two objects the run owns. CreateScriptUI has to come first, because ConnectSession
 * reports a failed attach through that script UI, whose shown errors also reach run.tell when
 * RunLogFormat yields a line for them.
 */
#include "context/VismoConnectDef.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/HostSession.h"
#include "host/ScriptUI.h"
#include "link/RunLogFormat.h"

void CreateScriptUI(RunContext& run)
{
    run.scriptUI = std::make_unique<ScriptUI>(*run.environment().prompt);
    run.scriptUI->observeShownErrors([&run](qint32 number) {
        if (const std::optional<QString> line = RunLogFormat::scriptErrorShown(number))
            run.tell(*line);
    });
}

void ConnectSession(RunContext& run)
{
    directTrap(*run.scriptUI, Err::ConnectSession,
               [&] { run.hostSession = std::make_unique<HostSession>(run.environment().attachSession()); });
}
