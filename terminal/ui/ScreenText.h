#pragma once

#include <QString>

struct Exchange;

// How the screens (the window and standard output) write what passes through the
// terminal, so both read alike.
namespace ScreenText {
// The entry behind its prompt ("> " typed, "script> " from a script), then the display.
QString exchange(const Exchange& exchange);
QString note(const QString& text);
} // namespace ScreenText
