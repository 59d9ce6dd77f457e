#pragma once

#include <QString>

// Serving a name replaces whatever stands under it, and a dead socket is removed: only
// a socket of this user may stand there, never a file or someone else's socket. Refuses
// anything else (SessionClaimError). A named pipe (Windows) is there only while a
// process serves it, which the probe of the session finds.
void refuseWhatIsNoSocketOfOurs(const QString& name);
