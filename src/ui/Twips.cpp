/*
 * Scales twips by the screen's logical DPI; rect and size put each of their numbers through
 * toPixels separately.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace Twips {

int toPixels(int twips, const QWidget* widget)
{
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // At 96 DPI, 1000 twips are 66.67 pixels and become 67; halves round away from zero.
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QRect rect(int left, int top, int width, int height, const QWidget* widget)
{
    return {toPixels(left, widget), toPixels(top, widget), toPixels(width, widget), toPixels(height, widget)};
}

QSize size(int width, int height, const QWidget* widget)
{
    return {toPixels(width, widget), toPixels(height, widget)};
}

} // namespace Twips
