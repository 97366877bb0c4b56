/*
 * Calls the static Reflect of each component included below, which for BoosterManager registers
 * its fields, properties and operations under text names. A component added to this group needs
 * both its include and its own call in RegisterBoosterTypes, since nothing here finds types by
 * itself.
 */
#include "game/boosters/BoosterTypes.h"

#include "game/boosters/BonusTimers.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/FreeGemsTimer.h"
#include "game/boosters/InGameBooster.h"
#include "game/boosters/PermanentEarningBonus.h"
#include "game/boosters/PermanentEarningTimer.h"
#include "game/boosters/RewardPanel.h"
#include "game/boosters/ShopPanel.h"
#include "game/boosters/SpeedBoosterTimer.h"
#include "game/boosters/SpeedPanel.h"

namespace strata {

// The panels derive from BasePanel, which the screen's types register first.
void RegisterBoosterTypes() {
    SpeedBoosterTimer::Reflect();
    BoosterManager::Reflect();
    RewardPanel::Reflect();
    BonusTimers::Reflect();
    PermanentEarningTimer::Reflect();
    PermanentEarningBonus::Reflect();
    FreeGemsTimer::Reflect();
    InGameBooster::Reflect();
    ShopPanel::Reflect();
    SpeedPanel::Reflect();
}

}  // namespace strata
