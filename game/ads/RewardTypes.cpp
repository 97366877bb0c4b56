#include "game/ads/RewardTypes.h"

#include "game/ads/RewardButton.h"
#include "game/ads/RvListManager.h"
#include "game/ads/UiManagerForVideo.h"
#include "game/boosters/GoldenPanel.h"
#include "game/boosters/LevelUpPanel.h"
#include "game/boosters/OfflineBonusManager.h"

namespace strata {

// The panels derive from BasePanel, which the screen's types register first.
void RegisterRewardTypes() {
    RewardButton::Reflect();
    RvListManager::Reflect();
    UiManagerForVideo::Reflect();
    LevelUpPanel::Reflect();
    GoldenPanel::Reflect();
    OfflineBonusManager::Reflect();
}

}  // namespace strata
