#include "link/DisplayCheck.h"

// Every Windows session has its desktop, which Qt's windows platform draws on, and the
// platforms that draw without a display need none. Qt for Windows has no X or Wayland
// platform whose display could be missing.
QString displayProblem(const QProcessEnvironment&)
{
    return QString();
}
