#pragma once

#include <QFont>
#include <QString>

// The face a form names where the machine has it, else the system's own: its
// sans-serif for ordinary text, its fixed-pitch font for column lists.
namespace Fonts {
QFont named(const QString& family, double points, bool bold);
QFont fixedPitch(const QString& family, double points, bool bold);
} // namespace Fonts
