#pragma once
// The one control through which every rewarded video is asked for and paid. A press records
// this button with the ad manager and asks for the loaded video; when the ad service reports
// the reward, the ad manager calls Rewarded() on the recorded button, which hands the reward
// to the part of the game that owns it, logs its analytics, gives a haptic pulse and marks the
// return from the video so that it is not taken for time away.
#include "engine/core/Component.h"
#include "game/ads/RewardType.h"
#include "game/ui/HapticFeedback.h"

#include <string>

namespace strata {

class Button;

class RewardButton : public Component {
public:
    RewardType myRewardType = RewardType::LevelUpX5Bonus;
    Button* myButton = nullptr;
    bool rvLoaded = false;       // a video was loaded when the ad manager last updated the button
    bool enableDisable = false;  // while no video is loaded: hide the control instead of greying it

    // Bound to the press of myButton.
    void WatchRewardedVideo();
    // Called by the ad manager's CheckButtonsStatus().
    void EnableMe();
    void DisableMe();
    // Called by the ad manager when the video of this button paid.
    void Rewarded();

    // The analytics placement of a paid reward of this kind; empty where the handler logs its own.
    static std::string Placement(RewardType type);

    // The short vibration of a paid reward, through the vibration switch of the settings.
    static void HapticPulse(float milliseconds, HapticFeedback feedback = HapticFeedback::Medium);

    static constexpr int kFreeGems = 30;
    static constexpr float kHapticMilliseconds = 5.0f;

    static void Reflect();

private:
    // False for a kind outside the table: nothing is paid.
    bool PayReward();
};

}  // namespace strata
