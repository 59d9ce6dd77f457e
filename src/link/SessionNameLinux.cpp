#include "link/SessionName.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

QString defaultSessionName()
{
    return QStringLiteral("vismo-%1").arg(::getuid());
}

QString sessionSocketPath(const QString& name)
{
    // Qt checks that the directory is the user's own and private. Without
    // XDG_RUNTIME_DIR it would invent one in the temporary directory and warn on
    // standard error; the temporary directory itself is then the honest choice.
    QString directory;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    return QDir::cleanPath(directory) + QLatin1Char('/') + name;
}
