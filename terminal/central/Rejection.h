#pragma once

#include <QString>

// An entry the central system does not carry out; its display is one line
// (docs/host-entries.md, "Rejections"). Thrown before anything is changed.
struct Rejection {
    QString display;
};

[[noreturn]] inline void reject(const char* display)
{
    throw Rejection{QString::fromLatin1(display)};
}
