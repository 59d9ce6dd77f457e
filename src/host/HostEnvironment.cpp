#include "host/HostEnvironment.h"

#include "host/LocalSocketLink.h"
#include "link/SessionName.h"

#include <QCoreApplication>
#include <QStandardPaths>

HostEnvironment desktopEnvironment(Prompt& prompt)
{
    const QString session = currentSessionName();
    HostEnvironment environment;
    environment.prompt = &prompt;
    environment.attachSession = [session]() -> std::unique_ptr<HostLink> { return LocalSocketLink::attach(session); };
    environment.programDirectory = QCoreApplication::applicationDirPath();
    environment.sessionName = session;
    // The machine's own, not the roaming part of the profile: ~/.local/share/pta on Linux,
    // %LOCALAPPDATA%\pta on Windows.
    environment.runLogLocation =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/runs");
    return environment;
}
