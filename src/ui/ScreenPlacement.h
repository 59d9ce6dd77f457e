#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where the program's windows go on the screen.
namespace ScreenPlacement {

// The top-left corner of a window frame centred on the available area. A frame larger
// than the area, in either direction, keeps its top-left corner inside it, so that its
// title bar and first fields can be reached.
QPoint centredTopLeft(const QRect& frame, const QRect& available);

// Moves the window there, on the screen it is on (else the primary one). A window larger
// than that screen's free area scrolls inside the room it has (ui/ScreenFit.h).
void centreOnScreen(QWidget* window);

} // namespace ScreenPlacement
