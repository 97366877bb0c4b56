#pragma once
// The three timed bonuses the offer buttons stand for; a button's kind chooses the panel it opens.
#include "engine/reflect/Codec.h"

#include <cstdint>

namespace strata {

enum class BoosterType : std::int32_t { Super = 0, Golden = 1, Speed = 2 };

}  // namespace strata

STRATA_ENUM_NAMES(strata::BoosterType, "Super", "Golden", "Speed");
