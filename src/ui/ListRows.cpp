#include "ui/ListRows.h"

#include <QListWidget>

#include <stdexcept>
#include <string>

namespace ListRows {

namespace {

QString column(const QString& value, int width, const char* what)
{
    if (value.size() > width)
        throw std::length_error(std::string("a row has no room for the ") + what + ": " + value.toStdString());
    return value.leftJustified(width);
}

} // namespace

QString rowText(const QString& number, const QString& passenger, const QString& formOfPayment,
                const QString& segments)
{
    return column(number, kNumberWidth, "number") + column(passenger, kPassengerWidth, "passengers")
           + column(formOfPayment, kPaymentWidth, "form of payment") + segments;
}

void setBackground(QListWidget* list, const QColor& colour)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, colour);
    list->setPalette(palette);
}

} // namespace ListRows
