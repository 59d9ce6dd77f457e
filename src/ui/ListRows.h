#pragma once

#include <QColor>
#include <QString>

class QListWidget;

// The selection lists' rows are columns of characters in a fixed-pitch font, and the
// list's background tells whether the agent has chosen yet.
namespace ListRows {

// The value padded with blanks to its column's width. Fails (std::length_error) for a
// value too long for the column, which would shift every column after it.
QString column(const QString& value, int width, const char* what);
void setBackground(QListWidget* list, const QColor& colour);

} // namespace ListRows
