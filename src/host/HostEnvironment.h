#pragma once

#include "host/Prompt.h"
#include "link/HostLink.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

// What the scripting interface gives a run: how to attach to the terminal session, how
// to ask the agent, and where the program lives. The desktop gets the real ones; a test
// builds its own around the in-process central system and a scripted prompt.
struct HostEnvironment {
    Prompt* prompt = nullptr;
    // Attaches to the terminal session; fails when there is none to attach to.
    std::function<std::unique_ptr<HostLink>()> attachSession;
    QString programDirectory;
    // The session this run attaches to, as the terminal and the agent know it.
    QString sessionName;
    // Today's date; the system clock when not given.
    std::function<QDate()> today;
    // Where the per-user store keeps its values: empty for the platform's own store; a
    // test gives a directory of its own.
    QString settingStoreLocation;
    // The folder that keeps the logs of the last runs; empty for a run that keeps none.
    QString runLogLocation;
};

// The environment of the real desktop: the session named by the host interface, real
// message boxes, the executable's directory, the run log in the user's data directory.
HostEnvironment desktopEnvironment(Prompt& prompt);
