#pragma once

#include "Booking.h"

#include <QString>

// The TST update entry "TTU/T<n>[/PTA]/FI../FA../EQ../TX..[/C+PD XF ..][/NVA..]":
// restates the stored fare and, with /PTA, marks it as updated for the PTA. Returns
// the stored fare; throws Rejection when the entry is wrong.
const StoredFare& updateFare(Booking& booking, const QString& entry);
