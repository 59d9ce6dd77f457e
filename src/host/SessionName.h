#pragma once

#include <QString>

// The name a terminal session serves scripts under: VISMO_SESSION when set, else the
// per-user default. Only letters, digits, ".", "_" and "-" are accepted, so the name
// can never point the socket or the run lock anywhere else.
QString defaultSessionName();
QString currentSessionName();
bool isValidSessionName(const QString& name);
