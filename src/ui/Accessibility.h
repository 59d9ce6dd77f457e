#pragma once

#include <QString>

#include <functional>

class QWidget;

// A screen reader reads a control's accessible name and then its description. Qt names
// buttons and check boxes by their caption and a field by the label that is its buddy;
// the description is the control's F1 help, where it has any, as the help box shows it.
namespace Accessibility {
void describeControls(QWidget& dialog, const std::function<QString(const QString& controlName)>& f1Help);
} // namespace Accessibility
