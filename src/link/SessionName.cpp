#include "link/SessionName.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

QString defaultSessionName()
{
    return QStringLiteral("vismo-%1").arg(::getuid());
}

QString currentSessionName()
{
    const QString fromEnvironment = qEnvironmentVariable("VISMO_SESSION");
    return fromEnvironment.isEmpty() ? defaultSessionName() : fromEnvironment;
}

bool isValidSessionName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    return allowed.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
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
