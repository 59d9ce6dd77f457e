#pragma once

// Message-box styles as the system passes them: one button set plus at most one icon.
// The run log names them (RunLogFormat::styleName), so they belong to its format too.
namespace MessageStyle {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int Critical = 16;
inline constexpr int Warning = 48;
inline constexpr int Information = 64;
} // namespace MessageStyle
