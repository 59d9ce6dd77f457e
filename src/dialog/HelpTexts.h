#pragma once

#include <QString>

// The help a control of the PTA dialog gives: a line in the status bar while it has the
// focus, and a longer text in a box when F1 is released in it. Empty where it has none.
struct ControlHelp {
    QString statusText;
    QString f1Text;
};

// The help of the control with this object name (empty for controls without help).
ControlHelp helpFor(const QString& controlName);
