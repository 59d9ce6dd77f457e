#pragma once

#include "Booking.h"

#include <QString>

// The entries that add, change and cancel elements. Each throws Rejection and leaves
// the booking untouched when any part of the entry is wrong.
namespace ElementEntries {

// Pieces joined by ";", a trailing ";" allowed.
void add(Booking& booking, const QString& entry);
void change(Booking& booking, int number, const QString& text);
void cancel(Booking& booking, int number);
// The rules every element text keeps, also for elements a scenario writes.
void checkText(const QString& code, const QString& text);
// A passenger or segment association must name elements of that kind.
void checkAssociations(const Booking& booking, const QString& pasAsso, const QString& segAsso);

} // namespace ElementEntries
