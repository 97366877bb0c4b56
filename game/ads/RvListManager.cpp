#include "game/ads/RvListManager.h"

#include "engine/reflect/Reflect.h"
#include "game/ads/RewardButton.h"
#include "game/economy/Preferences.h"

#include <algorithm>

namespace strata {

void RvListManager::Start() {
    if (Preferences::Instance().bonus_permanent_double == 1 && permanentBonus &&
        std::find(myRewardedList.begin(), myRewardedList.end(), permanentBonus) == myRewardedList.end())
        myRewardedList.push_back(permanentBonus);
}

void RvListManager::OnDestroy() {}

void RvListManager::Reflect() {
    Registrar<RvListManager>("RvListManager")
        .Field("myRewardedList", &RvListManager::myRewardedList)
        .Field("permanentBonus", &RvListManager::permanentBonus);
}

}  // namespace strata
