#include "ui/ListRows.h"

#include <QListWidget>

#include <stdexcept>
#include <string>

namespace ListRows {

QString column(const QString& value, int width, const char* what)
{
    if (value.size() > width)
        throw std::length_error(std::string("a row has no room for the ") + what + ": " + value.toStdString());
    return value.leftJustified(width);
}

void setBackground(QListWidget* list, const QColor& colour)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, colour);
    list->setPalette(palette);
}

} // namespace ListRows
