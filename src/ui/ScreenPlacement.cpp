#include "ui/ScreenPlacement.h"

#include "ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ScreenPlacement {

namespace {

// The frame's width and height beyond the client area. Before the window is first shown
// the window manager has not framed it yet; the style's title bar stands in for it.
QSize frameMargins(const QWidget* window)
{
    const QSize known = window->frameGeometry().size() - window->geometry().size();
    if (!known.isEmpty())
        return known;
    const int border = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
    return {2 * border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 2 * border};
}

} // namespace

QPoint centredTopLeft(const QRect& frame, const QRect& available)
{
    const int left = available.left() + (available.width() - frame.width()) / 2;
    const int top = available.top() + (available.height() - frame.height()) / 2;
    return {std::max(left, available.left()), std::max(top, available.top())};
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    ScreenFit::scrollWhenTooLarge(window, ScreenFit::clientRoom(available, frameMargins(window)));
    // The window frame is known only once the window is shown; before that the frame is
    // the window itself.
    window->move(centredTopLeft(window->frameGeometry(), available));
}

} // namespace ScreenPlacement
