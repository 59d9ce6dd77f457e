#pragma once

#include <QStringList>

// The windowing platforms Qt tries, in order, when QT_QPA_PLATFORM names none: on Linux
// a Wayland compositor or an X server, whichever the session has; on Windows its own
// desktop, which every session has.
QStringList defaultPlatforms();
