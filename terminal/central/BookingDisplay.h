#pragma once

#include "Booking.h"

#include <QJsonObject>
#include <QString>

// The booking display ("RT") and the terminal's copy of the booking that the link
// carries (docs/host-entries.md).
QString bookingDisplay(const Booking& booking, const QString& terminalOffice);
QJsonObject bookingCopy(const Booking& booking);
// An element's text with its passenger type and associations, as the display shows it.
QString elementLine(const Booking& booking, const Element& element);
