#pragma once

#include <QString>

// The name a terminal session serves scripts under: VISMO_SESSION when set, else the
// per-user default (vismo-<uid> on Linux, vismo-<the user's SID> on Windows). Only letters, digits, ".", "_" and "-"
// are accepted, so the name can never point the socket or the run lock anywhere else.
QString defaultSessionName();
QString currentSessionName();
bool isValidSessionName(const QString& name);

// Where the session's socket lives, for the terminal and the script alike. On Linux: in
// the user's own runtime directory, where no other user can put anything under the name
// first; in the temporary directory only when the user has no runtime directory. On
// Windows: the named pipe \\.\pipe\NAME, which the terminal opens to its user alone
// and both ends check the other's user of (PeerCredentials.h).
QString sessionSocketPath(const QString& name);
