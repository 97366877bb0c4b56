#pragma once
// The kinds of reward a rewarded video can pay. The values are part of the scene files'
// contract (a button carries its kind), so members keep their numbers.
#include "engine/reflect/Codec.h"

#include <cstdint>

namespace strata {

enum class RewardType : std::int32_t {
    LevelUpX5Bonus = 0,    // fivefold level-up bonus
    PermanentEarning = 1,  // permanent earning booster
    FreeGems = 2,          // 30 gems
    OfflineX5Bonus = 3,    // fivefold offline earnings
    VipBonus = 4,          // the VIP visitor's reward
    GoldenBonus = 5,       // golden booster
    SpeedBonus = 6,        // rewarded speed booster
    SuperBonus = 7,        // super miners
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::RewardType, "LevelUpX5Bonus", "PermanentEarning", "FreeGems", "OfflineX5Bonus", "VipBonus",
                  "GoldenBonus", "SpeedBonus", "SuperBonus");
