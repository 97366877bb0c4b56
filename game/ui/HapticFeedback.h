#pragma once
// How strong a haptic pulse should feel. The device's vibration service plays a length only,
// so the strength is carried by the requests and not used yet.
#include "engine/reflect/Codec.h"

#include <cstdint>

namespace strata {

enum class HapticFeedback : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace strata

STRATA_ENUM_NAMES(strata::HapticFeedback, "Light", "Medium", "Heavy");
