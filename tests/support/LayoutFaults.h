#pragma once

#include <QStringList>

class QWidget;

// What a laid-out window must hold in the face and at the scale it is shown in, whatever
// the twips it was laid out from: every control lies inside its parent's contents (the
// window's, a frame's below its caption and top line) and overlaps none of its
// siblings; every caption shows whole, with a check box's box, and so does the text a
// text box holds and every row of a list. One line for each fault, naming the control;
// empty when there is none. A window without a single control is a fault too, so the
// check cannot pass on nothing. Hidden controls are not looked at.
QStringList layoutFaults(QWidget& window);
