#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What a screen reader would miss in a dialog, as Qt's accessibility interface reports
// it: every control the agent can reach (a widget that takes the focus) must have an
// accessible name of its own (not just the caption of the frame it sits in), and a
// control with F1 help must have that help, as the help box shows it, as its
// accessible description. Empty when nothing is missing; a dialog
// without a single control is a fault too, so the check cannot pass on nothing.
QStringList accessibilityFaults(QWidget& dialog, const std::function<QString(const QString& controlName)>& f1Help);
