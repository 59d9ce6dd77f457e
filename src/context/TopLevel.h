#pragma once

#include "context/ErrorDefinitions.h"
#include "context/RunContext.h"
#include "context/RunEnded.h"
#include "host/HostLinkBroken.h"
#include "host/ScriptUI.h"

#include <QtGlobal>

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>

// The end of every failure at a top level of the run (start-up, the update sequence):
// the pending script error is shown once, or, with none pending, the top level's own;
// a broken link to the terminal is shown with its own message, whatever is pending,
// since the booking did not cause it. Then the run ends in order; with nothing to reach
// the host any more, the orderly end sends nothing. `details` says what the box's
// details hold, when the top level has any. RunEnded always travels on.
template <typename Body>
void topLevel(RunContext& run, const ErrorDef& own, Body&& body, const std::function<QString()>& details = {})
{
    const RunContext::TopLevelScope scope(run);
    const auto detailText = [&] { return details ? details() : QString(); };
    try {
        std::forward<Body>(body)();
    } catch (const RunEnded&) {
        throw;
    } catch (const HostLinkBroken& broken) {
        // Nothing the agent did: a failure all the same, which the run log names.
        run.recordFailure();
        run.endsBecause(QStringLiteral("the link to the terminal session broke: ") + QString::fromUtf8(broken.what()));
        run.scriptUI->MsgBox(broken.message(), MessageStyle::OkOnly | MessageStyle::Critical, kScriptTitle,
                             detailText());
        run.EndScript();
    } catch (...) {
        run.recordFailure();
        if (!run.scriptUI) {
            // Without ScriptUI nothing can be shown to the agent.
            std::fputs("pta: the run failed before it could show a message\n", stderr);
            run.endsBecause(QStringLiteral("the run failed before it could show a message"));
            run.endProgramNow();
        }
        if (run.scriptUI->ErrorNumber() != 0)
            ShowErrorAndEnd(run, detailText());
        run.scriptUI->ShowError(own.number(), kScriptTitle, own.text, detailText());
        run.endsBecause(QStringLiteral("after a script error"));
        run.EndScript();
    }
}

// Every entry point that Qt calls (a click, a key, a timer tick, the start) ends here,
// so that no failure and no end of the run crosses Qt's event dispatch. A handler that
// the run's own code set off directly (start-up checking a box runs its click
// handling) is no entry point: its failure travels on to the top level that is running,
// which would otherwise carry on after the run had ended underneath it.
//
// While the run waits for the host, the windows paint but nothing of the run starts:
// what Qt calls then (a timer's tick; the agent's input is held back anyway) is not
// served, as a busy program does not serve it.
template <typename Body>
void atQtBoundary(RunContext& run, const ErrorDef& own, Body&& body)
{
    if (run.isEnded() || run.isWaitingForHost())
        return;
    if (run.isInsideTopLevelDirectly()) {
        std::forward<Body>(body)();
        return;
    }
    try {
        topLevel(run, own, std::forward<Body>(body));
    } catch (const RunEnded&) {
    } catch (...) {
        // Showing the failure failed too: nothing more reaches the agent, so the program
        // ends at once rather than stay on without a window and without an end.
        run.recordFailure();
        std::fputs("pta: could not show the failure that ended the run\n", stderr);
        run.endsBecause(QStringLiteral("the failure that ended the run could not be shown"));
        try {
            run.endProgramNow();
        } catch (const RunEnded&) {
        }
    }
}
