#pragma once

#include <QProcessEnvironment>

// Whether the windowing platform the program would pick finds a display to show its
// windows on. Qt aborts when it finds none, so a program that needs one asks first and
// says so in one line instead. A platform that draws without a display (offscreen,
// minimal, a framebuffer) always has one.
bool hasDisplay(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
