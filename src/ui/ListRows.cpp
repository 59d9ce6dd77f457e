/*
 * Builds the selection lists' rows as padded text and fits the widgets around them. Rows and
 * heading both go through rowText, so their columns line up by character count. fitToRows needs a
 * filled list: it widens the list, places the heading from the list's new position, then sizes the
 * dialog from both.
 */
#include "ui/ListRows.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include <stdexcept>
#include <string>

namespace ListRows {

namespace {

QString column(const QString& value, int width, const char* what)
{
    // A value of exactly the column's width passes and leaves no blank before the next column.
    if (value.size() > width)
        throw std::length_error(std::string("a row has no room for the ") + what + ": " + value.toStdString());
    return value.leftJustified(width);
}

} // namespace

QString rowText(const QString& number, const QString& passenger, const QString& formOfPayment, const QString& segments)
{
    // The segments come last, so they need neither padding nor a length check.
    return column(number, kNumberWidth, "number") + column(passenger, kPassengerWidth, "passengers")
           + column(formOfPayment, kPaymentWidth, "form of payment") + segments;
}

void setBackground(QListWidget* list, const QColor& colour)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, colour);
    list->setPalette(palette);
}

int textLeft(const QListWidget* list)
{
    // A list draws an item's text this far inside the item, which starts at its viewport.
    return list->frameWidth() + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
}

int widthShowingRows(const QListWidget* list, const QStringList& rows)
{
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const QString& row : rows)
        widest = std::max(widest, metrics.horizontalAdvance(row));
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The margin counts on both sides, and the scroll bar's width is reserved even when none
    // shows: margin 4, widest row 400 and bar 16 give 424.
    return 2 * textLeft(list) + widest + scrollBar;
}

void placeHeading(QLabel* heading, const QStringList& words, const QListWidget* list)
{
    QFont face = list->font();
    face.setBold(true);
    heading->setFont(face);
    // A missing word reads as empty and leaves its column blank; one too long for its column
    // throws.
    const QString text = rowText(words.value(0), words.value(1), words.value(2), words.value(3));
    heading->setText(text);
    const QFontMetrics metrics(face);
    // One line of the face, which the layout's height reaches past into the list's top
    // line below it.
    heading->setGeometry(list->x() + textLeft(list), heading->y(), metrics.horizontalAdvance(text) + 1,
                         std::max(std::min(heading->height(), list->y() - heading->y()), metrics.height()));
}

void fitToRows(QWidget* dialog, QListWidget* list, QLabel* heading, const QStringList& words, const QRect& laidOutList,
               const QSize& client)
{
    // The heading's words stand over the list too, however short the rows.
    QStringList rows{rowText(words.value(0), words.value(1), words.value(2), words.value(3))};
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    // Starting from the laid-out rectangle, not the current one, keeps repeated calls from adding
    // up.
    list->setGeometry(laidOutList.x(), laidOutList.y(), std::max(laidOutList.width(), widthShowingRows(list, rows)),
                      laidOutList.height());
    placeHeading(heading, words, list);
    const int rightMargin = client.width() - (laidOutList.x() + laidOutList.width());
    // QRect::right() is x + width - 1, hence the 1. With client width 400 and a list at 10 widened
    // from 300 to 350, the margin is 90, right is 360 and the dialog becomes 450, unless the
    // heading reaches further.
    const int right = std::max(list->geometry().right(), heading->geometry().right()) + 1;
    dialog->setFixedSize(std::max(client.width(), right + rightMargin), client.height());
}

} // namespace ListRows
