#include "engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

namespace strata {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return {};
    double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // 2^63 is exactly representable; anything at or past it is held at the limit.
    constexpr double kLimit = 9223372036854775808.0;
    if (ticks >= kLimit) return FromTicks(std::numeric_limits<std::int64_t>::max());
    if (ticks < -kLimit) return FromTicks(std::numeric_limits<std::int64_t>::min());
    return FromTicks(static_cast<std::int64_t>(ticks));
}

}  // namespace strata
