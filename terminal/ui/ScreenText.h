#pragma once

#include <QString>

struct Exchange;

// How the screens (the window and standard output) write what passes through the
// terminal, so both read alike.
namespace ScreenText {
// The entry behind its prompt ("> " typed, "script> " from a script), then the display.
QString exchange(const Exchange& exchange);
QString note(const QString& text);
// A note shown `times` times in a row: one line with the count, so that a script reading
// the booking again and again does not bury the entries (the transcript keeps each).
QString repeatedNote(const QString& text, int times);
} // namespace ScreenText
