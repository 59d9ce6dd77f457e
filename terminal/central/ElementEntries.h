#pragma once

#include "Booking.h"

#include <QString>

// The entries that add, change and cancel elements. Each throws Rejection and leaves
// the booking untouched when any part of the entry is wrong.
namespace ElementEntries {

// A change "<n>/<text>", a cancellation "XE<n>" or a new element; several of them
// joined by ";", a trailing ";" allowed, each carried out on the booking as the
// pieces before it left it; all of them or, when one is wrong, none.
void carryOut(Booking& booking, const QString& entry);
// The rules every element text keeps, also for elements a scenario writes.
void checkText(const QString& code, const QString& text);
// A passenger or segment association must name elements of that kind, each once.
void checkAssociations(const Booking& booking, const QString& pasAsso, const QString& segAsso);

} // namespace ElementEntries
