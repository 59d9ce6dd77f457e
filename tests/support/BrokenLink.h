#pragma once

#include "host/HostLinkBroken.h"
#include "host/ScriptUI.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

// What the agent is told when the in-process link drops the connection.
inline const QString kConnectionLost =
    QStringLiteral("The connection to the terminal session was lost.\r\rThe program will terminate.");

// The step fails as a broken link, passed on untouched: it raised no script error of
// its own, so nothing is pending that could stand in for the link's message.
inline void expectBrokenLink(const std::function<void()>& step, const ScriptUI& ui)
{
    EXPECT_THROW(step(), HostLinkBroken);
    EXPECT_EQ(ui.ErrorNumber(), 0) << ui.ErrorText().toStdString();
}
