#include "platform/portable/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace strata {

DateTime SystemWallClock::Now() const {
    auto now = std::chrono::system_clock::now();
    auto ticks = std::chrono::time_point_cast<TickDuration>(now);
    // The offset in force at this instant, so daylight saving is taken as it stands now.
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    int offsetMinutes = 0;
    if (localtime_r(&seconds, &local)) offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return DateTime::FromUtc(ticks, offsetMinutes);
}

}  // namespace strata
