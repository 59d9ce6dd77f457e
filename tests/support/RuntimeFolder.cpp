/*
 * Swaps process environment variables for the object's lifetime.
 */
#include "RuntimeFolder.h"

#include <QtGlobal>

// The flag tells an unset variable from an empty one, which qgetenv alone would blur.
RuntimeFolder::RuntimeFolder(const QString& folder)
    : m_home(qgetenv("USERPROFILE")), m_hadHome(qEnvironmentVariableIsSet("USERPROFILE"))
{
    qputenv("XDG_RUNTIME_DIR", folder.toLocal8Bit());
    qputenv("USERPROFILE", folder.toLocal8Bit());
}

RuntimeFolder::~RuntimeFolder()
{
    qunsetenv("XDG_RUNTIME_DIR");
    if (m_hadHome)
        qputenv("USERPROFILE", m_home);
    else
        qunsetenv("USERPROFILE");
}
