#include "link/PeerCredentialsWindows.h"
#include "link/SessionName.h"

#include <windows.h>

QString defaultSessionName()
{
    // Pipe names are one namespace for the whole machine, so the default carries what
    // tells users apart there, as the uid does on Linux: the SID, which only letters,
    // digits and "-" make up.
    const std::optional<QString> user = userOfProcess(static_cast<quint32>(::GetCurrentProcessId()));
    return QStringLiteral("vismo-%1").arg(user.value_or(QStringLiteral("unknown-user")));
}

QString sessionSocketPath(const QString& name)
{
    return QStringLiteral("\\\\.\\pipe\\") + name;
}
