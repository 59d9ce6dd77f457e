#pragma once

#include <QtGlobal>

// Only the same user may be at the other end of a connected session link (a local
// socket's descriptor on Linux, a named pipe's handle on Windows): anything else,
// including a peer whose user cannot be read, is another user.
bool isPeerOfThisUser(qintptr connection);
