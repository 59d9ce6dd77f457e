#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// A window laid out in twips can be larger than a small screen (a scale factor of 2
// halves the room). Such a window keeps its layout on a page that scrolls inside it;
// its status bars stay along its bottom edge, where the agent reads them.
namespace ScreenFit {

// The room a window's client area has on a screen whose free area is `available`: what
// is left of it once the window frame (`frameMargins`, the frame's width and height
// beyond the client area) is taken away.
QSize clientRoom(const QRect& available, const QSize& frameMargins);

// When the window does not fit into `room`, its controls move onto a page inside a
// scroll area and the window shrinks to the room; the focused control is scrolled into
// view. A window that fits is left exactly as it is. Calling it again changes nothing
// more.
void scrollWhenTooLarge(QWidget* window, const QSize& room);

} // namespace ScreenFit
