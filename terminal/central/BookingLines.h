#pragma once

#include "Booking.h"

#include <QString>

// The lines of a scenario that describe a booking (docs/scenarios.md). Each throws
// std::invalid_argument saying what is wrong.
namespace BookingLines {

bool isBookingKeyword(const QString& keyword);
// A booking keyword, or "cancel", which only the central side writes.
bool isCentralKeyword(const QString& keyword);
// keyword in lower case, rest in capitals.
void apply(Booking& booking, const QString& keyword, const QString& rest);
void applyFareField(StoredFare& fare, const QString& key, const QString& value);
void applyMcoDataField(StoredMcoData& data, const QString& key, const QString& value);
// What a finished booking must hold together: associations to names and segments that
// exist.
void checkFare(const Booking& booking, const StoredFare& fare);
void checkMcoData(const Booking& booking, const StoredMcoData& data);

} // namespace BookingLines
