#pragma once

#include <QColor>
#include <QString>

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
QString rowText(const QString& number, const QString& passenger, const QString& formOfPayment,
                const QString& segments);
void setBackground(QListWidget* list, const QColor& colour);

} // namespace ListRows
