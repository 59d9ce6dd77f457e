#pragma once

#include "context/RunContext.h"
#include "host/HostLinkBroken.h"
#include "host/ScriptUI.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

// What the agent is told when the in-process link drops the connection.
inline const QString kConnectionLost =
    QStringLiteral("The connection to the terminal session was lost.\r\rThe program will terminate.");

// How the run log ends a run whose link was lost.
inline const QString kEndedByConnectionLost = QStringLiteral(
    "end: in order, the link to the terminal session broke: the connection to the terminal session was lost");

// A run that a broken link ended: in order, with nothing more sent, and as a failure,
// whatever the booking had come to: pta exits with status 1.
inline void expectEndedByBrokenLink(const RunContext& run)
{
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_TRUE(run.endedInFailure()) << "a broken link is a failure, not an orderly end";
}

// The step fails as a broken link, passed on untouched: it raised no script error of
// its own, so nothing is pending that could stand in for the link's message.
inline void expectBrokenLink(const std::function<void()>& step, const ScriptUI& ui)
{
    EXPECT_THROW(step(), HostLinkBroken);
    EXPECT_EQ(ui.ErrorNumber(), 0) << ui.ErrorText().toStdString();
}
