#pragma once

#include <QString>

// The name a terminal session serves scripts under: VISMO_SESSION when set, else the
// per-user default. Only letters, digits, ".", "_" and "-" are accepted, so the name
// can never point the socket or the run lock anywhere else.
QString defaultSessionName();
QString currentSessionName();
bool isValidSessionName(const QString& name);

// Where the session's socket lives: in the user's own runtime directory, where no other
// user can put anything under the name first; in the temporary directory only when the
// user has no runtime directory. Terminal and script both find it here.
QString sessionSocketPath(const QString& name);
