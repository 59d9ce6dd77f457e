#pragma once

#include "link/HostLink.h"

#include <QString>

#include <optional>

// The words of a run log line that a replay reads back, written and read in one place.
// Every line of a run's log starts with its time; the lines of one event after the first
// are indented by four blanks. The recordings of the shipped roads keep the stable form
// of a log: the same lines without the times and the milliseconds. docs/replay.md
// describes the whole format.
namespace RunLogFormat {

// The version this program writes; a replay reads every earlier one too, as agents may
// still send them. Since version 2 a booking read that found the same booking as the
// read before it is written as a reference to that read.
inline constexpr int kVersion = 2;
inline constexpr int kSameBookingSince = 2;
inline const QString kVersionLine = QStringLiteral("run log version ");
inline const QString kIndent = QStringLiteral("    ");
inline const QString kRequest = QStringLiteral("request ");
inline const QString kAnswer = QStringLiteral("answer ");
inline const QString kBookingRead = QStringLiteral("booking read");
// "answer 5 after 0 ms, the same booking as answer 4"
inline const QString kSameBooking = QStringLiteral(", the same booking as answer ");
inline const QString kCarriedOut = QStringLiteral("carried out");
inline const QString kNotCarriedOut = QStringLiteral("not carried out");
inline const QString kBroke = QStringLiteral(" broke after ");
inline const QString kSettingRead = QStringLiteral("setting read: ");
inline const QString kStoredValueRead = QStringLiteral("stored value read: ");
inline const QString kRunClock = QStringLiteral("run clock: ");
// The run's last line: "end: " and how it ended.
inline const QString kEnd = QStringLiteral("end:");
// "script error 75 shown", just before the box that shows script error 0x80040000 + 75:
// the error by its number, which stays when its text is reworded.
inline const QString kScriptError = QStringLiteral("script error ");
inline constexpr quint32 kScriptErrorBase = 0x80040000U;
inline constexpr int kLargestScriptError = 0xFFFF;

// The line that names a shown script error by its index; none for a number outside the
// script errors' range (1 to kLargestScriptError above the base).
std::optional<QString> scriptErrorShown(qint32 number);

// How a send mode reads in the log ("long entry") and back.
QString modeName(SendMode mode);
std::optional<SendMode> modeNamed(const QString& name);

// A message box's style as the agent meets it: "OK/Cancel, warning".
QString styleName(int style);

// Entries and answers are kept exactly: a backslash and every control character but the
// line break are written as \\ and \xNN, so that no text can make a line of its own and
// every text reads back as it was.
QString escaped(const QString& text);
// The same, with the line break escaped too (\x0a): a text that must stay on one line.
QString escapedOneLine(const QString& text);
// Fails (std::invalid_argument) on an escape that escaped() does not write.
QString unescaped(const QString& text);

// A value of the settings: escaped and in double quotes.
QString quoted(const QString& value);

} // namespace RunLogFormat
