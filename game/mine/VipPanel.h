#pragma once
// The VIP's reward panel: a money reward, a multiple of the average upgrade price, for
// watching a rewarded video. Closing it, with or without the reward, sends the VIP away.
#include "game/economy/Money.h"
#include "game/ui/BasePanel.h"

namespace strata {

class Text;

class VipPanel : public BasePanel {
public:
    Text* rewardText = nullptr;

    // The reward of the VIP video: paid, coins shown, the panel closed.
    void GiveVipRewardToUser();
    void ClosePanel() override;

    const Money& rewardMoney() const { return _rewardMoney; }

    // The reward is fixed when the panel shows; upgrades bought meanwhile do not change it.
    void OnEnable() override;

    static void Reflect();

private:
    Money _rewardMoney{};
};

}  // namespace strata
