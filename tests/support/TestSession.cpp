/*
 * Sets two process-wide environment variables and clears both on destruction.
 */
#include "TestSession.h"

#include <QCoreApplication>

TestSession::TestSession(const QString& name, const QString& runtimeFolder)
{
    qputenv("XDG_RUNTIME_DIR", runtimeFolder.toLocal8Bit());
    // Name "road" in process 42 gives "road-42".
    qputenv("VISMO_SESSION", QStringLiteral("%1-%2").arg(name).arg(QCoreApplication::applicationPid()).toLatin1());
}

TestSession::~TestSession()
{
    qunsetenv("VISMO_SESSION");
    qunsetenv("XDG_RUNTIME_DIR");
}
