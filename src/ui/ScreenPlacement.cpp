#include "ui/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ScreenPlacement {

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
    // The window frame is known only once the window is shown; before that the frame is
    // the window itself.
    window->move(centredTopLeft(window->frameGeometry(), screen->availableGeometry()));
}

} // namespace ScreenPlacement
