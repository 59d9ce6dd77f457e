#pragma once

#include <QString>

// What stands at a name, looked at without following a link there, and what a symbolic
// link names: the two questions the INI file's one-link rule asks of the system. Each
// system answers them its own way (the C++ library of MinGW sees no link on Windows).
enum class NameKind { Missing, RegularFile, SymbolicLink, Other };

struct NameLook {
    NameKind kind = NameKind::Missing;
    QString failure; // the system's reason when the name could not be looked at
};

NameLook lookAtName(const QString& path);

// The name the symbolic link at LINK holds, as it is written there: relative to the
// link's folder unless absolute. Empty, with the system's reason in FAILURE, when the
// link cannot be read.
QString symbolicLinkTarget(const QString& link, QString& failure);
