#pragma once
// The reward buttons of the gameplay scene, handed to the ad manager when the scene starts so
// that it can enable them while a rewarded video is loaded and disable them otherwise.
#include "engine/core/Component.h"

#include <vector>

namespace strata {

class RewardButton;

class RvListManager : public Component {
public:
    std::vector<RewardButton*> myRewardedList;
    // Joins the list only while the permanent earning booster is offered.
    RewardButton* permanentBonus = nullptr;

    void Start() override;
    void OnDestroy() override;

    static void Reflect();
};

}  // namespace strata
