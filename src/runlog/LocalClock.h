#pragma once

#include <chrono>
#include <ctime>

// The local time at a moment with its offset from UTC, from the C library rather than
// QDateTime: that one consults the system's time zone afresh at every call, which made
// the stamps a good part of writing a run log's line.
struct LocalTime {
    std::tm parts{};
    int millisecond = 0;
    // East of UTC is positive, as in "+01:00".
    int utcOffsetSeconds = 0;
};

LocalTime localTimeAt(std::chrono::system_clock::time_point at);
