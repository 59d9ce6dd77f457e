#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QLabel;
class QRect;
class QSize;
class QWidget;
class QListWidget;

// The selection lists' rows are columns of characters in a fixed-pitch font: a number,
// the passengers and the form of payment in columns of 9, 9 and 26 characters, then
// the segments. The list's background tells whether the agent has chosen yet.
namespace ListRows {

inline constexpr int kNumberWidth = 9;
inline constexpr int kPassengerWidth = 9;
inline constexpr int kPaymentWidth = 26;
inline constexpr int kPassengerStart = kNumberWidth;
inline constexpr int kPaymentStart = kPassengerStart + kPassengerWidth;
inline constexpr int kSegmentStart = kPaymentStart + kPaymentWidth;

// Fails (std::length_error) for a value too long for its column, which would shift
// every column after it.
QString rowText(const QString& number, const QString& passenger, const QString& formOfPayment, const QString& segments);
void setBackground(QListWidget* list, const QColor& colour);

// Where a row's first character stands, from the list's left edge.
int textLeft(const QListWidget* list);
// The list's width that shows each of these rows whole, beside a vertical scroll bar.
int widthShowingRows(const QListWidget* list, const QStringList& rows);
// The heading over the list's columns: its words at the rows' columns, in the rows'
// face, bold, its first character over the rows' first, clear of the list where one
// line of the face leaves room.
void placeHeading(QLabel* heading, const QStringList& words, const QListWidget* list);
// A selection dialog laid out for a proportional face cannot stand a heading over
// columns of characters, and a list narrower than its rows hides the segments: the
// heading takes the rows' face and columns, and the list (from where the layout puts
// it) and the dialog (from its client size) grow to show every row whole.
void fitToRows(QWidget* dialog, QListWidget* list, QLabel* heading, const QStringList& words, const QRect& laidOutList,
               const QSize& client);

} // namespace ListRows
