#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Layouts are given in twips (1440 to the inch). They turn into device-independent
// pixels at the screen's logical DPI, 15 twips a pixel at 96 DPI, so a dialog keeps its
// proportions on any screen.
namespace Twips {
int toPixels(int twips, const QWidget* widget = nullptr);
QRect rect(int left, int top, int width, int height, const QWidget* widget = nullptr);
QSize size(int width, int height, const QWidget* widget = nullptr);
} // namespace Twips
