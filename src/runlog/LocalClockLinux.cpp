/*
 * Splits a moment into local calendar parts, milliseconds and the offset from UTC, which
 * localtime_r leaves in tm_gmtoff.
 */
#include "runlog/LocalClock.h"

LocalTime localTimeAt(std::chrono::system_clock::time_point at)
{
    LocalTime local;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    ::localtime_r(&seconds, &local.parts);
    // The remainder is the part below a full second: 5250 ms since the epoch give 250.
    local.millisecond =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000);
    local.utcOffsetSeconds = static_cast<int>(local.parts.tm_gmtoff);
    return local;
}
