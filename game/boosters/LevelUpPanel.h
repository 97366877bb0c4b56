#pragma once
// The level-up bonus: opened from the full level bar, it offers a quarter of the average upgrade
// price (by default), tripled for gems or five times for a rewarded video. Every claim raises
// the player level by one. The close control is the plain claim and shows 1.3 s after opening,
// so a hurried tap does not skip the better offers.
#include "game/economy/Money.h"
#include "game/ui/BasePanel.h"

namespace strata {

class HudScript;
class Text;

class LevelUpPanel : public BasePanel {
public:
    int gemRequiredToGetReward = 10;
    Text* levelUpRewardText = nullptr;
    Text* levelUpRewardX3Text = nullptr;
    Text* levelUpRewardX5Text = nullptr;
    GameObject* btnCloseLevelUp = nullptr;
    HudScript* hudScript = nullptr;  // the HUD, found when the panel wakes; raises the level
    Money levelUpBonusMoney{0.0};

    static constexpr float kCrossDelay = 1.3f;
    static constexpr float kCrossScaleSeconds = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenPanel() override;
    // The plain claim.
    void ClosePanel() override;
    void GiveRewardWithGems();
    void GiveRewardWithRewardedVideo() override;
    void ShowCrossButton();

    bool isOfferOpen() const { return _offerOpen; }

    static void Reflect();

private:
    void HideCrossButton();
    // Raises the level, pays `factor` times the bonus, closes and shows `coins` coin bursts.
    void Claim(double factor, int coins, bool interstitial);
    void LevelUp();

    bool _offerOpen = false;  // an offer was computed and no claim has taken it yet
};

}  // namespace strata
