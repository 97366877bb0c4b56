/*
 * Lends the ad manager a pointer to this scene's button list and takes it back when the scene's
 * component goes, so the vector must remain a member for as long as it is lent.
 */
#include "game/ads/RvListManager.h"

#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardButton.h"
#include "game/economy/Preferences.h"

#include <algorithm>

namespace strata {

void RvListManager::Start() {
    // The search keeps a button already placed in the list by the scene from being entered twice.
    if (Preferences::Instance().bonus_permanent_double == 1 && permanentBonus &&
        std::find(myRewardedList.begin(), myRewardedList.end(), permanentBonus) == myRewardedList.end())
        myRewardedList.push_back(permanentBonus);
    AdsManager* ads = AdsManager::Instance;
    if (!ads) {
        Debug::LogWarning("RvListManager: there is no ad manager; the reward buttons keep their state");
        return;
    }
    // The list itself, not a copy: the ad manager sees this scene's buttons from now on.
    ads->SetRewardButtons(&myRewardedList, this);
    ads->CheckButtonsStatus();
}

void RvListManager::OnDestroy() {
    AdsManager* ads = AdsManager::Instance;
    // A newer scene may have handed over its own list already; only this one is withdrawn.
    if (ads && ads->allRewardButtons == &myRewardedList) ads->SetRewardButtons(nullptr, nullptr);
}

void RvListManager::Reflect() {
    Registrar<RvListManager>("RvListManager")
        .Field("myRewardedList", &RvListManager::myRewardedList)
        .Field("permanentBonus", &RvListManager::permanentBonus);
}

}  // namespace strata
