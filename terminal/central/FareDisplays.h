#pragma once

#include "Booking.h"

#include <QString>

// The stored fare and stored MCO data displays (docs/host-entries.md).
QString fareDisplay(const Booking& booking, const StoredFare& fare);
QString fareList(const Booking& booking);
QString mcoDataDisplay(const Booking& booking, const StoredMcoData& data);
QString mcoDataList(const Booking& booking);
