#include "runlog/LocalClock.h"

LocalTime localTimeAt(std::chrono::system_clock::time_point at)
{
    LocalTime local;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    ::localtime_s(&local.parts, &seconds);
    local.millisecond =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000);
    // The C library here keeps no offset in the parts: the local time read as if it were
    // UTC is as far from the moment as the zone is from UTC, summer time included.
    std::tm asUtc = local.parts;
    local.utcOffsetSeconds = static_cast<int>(::_mkgmtime(&asUtc) - seconds);
    return local;
}
