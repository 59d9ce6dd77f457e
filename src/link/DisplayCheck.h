#pragma once

#include <QProcessEnvironment>
#include <QString>

// What keeps the windowing platform the program would pick from a display to show its
// windows on; empty when it has one. Qt aborts when it finds none, so a program that
// needs one asks first and says so in one line instead: the text follows "needs a
// display, and " ("none is set (DISPLAY, WAYLAND_DISPLAY)", "the X display :5 (DISPLAY)
// cannot be reached"). A display that is set is tried, not trusted: the X server is
// connected to and the Wayland socket opened, and let go at once. A platform that
// draws without a display (offscreen, minimal, a framebuffer) always has one.
QString displayProblem(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
