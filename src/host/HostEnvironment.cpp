/*
 * Assembles the desktop's HostEnvironment, looking up the session name once so that the name and
 * the later attachment agree. The date function and store location stay unset, which selects their
 * defaults.
 */
#include "host/HostEnvironment.h"

#include "host/LocalSocketLink.h"
#include "link/SessionName.h"

#include <QCoreApplication>
#include <QStandardPaths>

HostEnvironment desktopEnvironment(Prompt& prompt)
{
    const QString session = currentSessionName();
    HostEnvironment environment;
    // Only the pointer is kept: the prompt must outlive the environment.
    environment.prompt = &prompt;
    environment.attachSession = [session]() -> std::unique_ptr<HostLink> { return LocalSocketLink::attach(session); };
    environment.programDirectory = QCoreApplication::applicationDirPath();
    environment.sessionName = session;
    environment.runLogLocation =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/runs");
    return environment;
}
