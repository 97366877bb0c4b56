#pragma once
// The free-gems card: a tap gives 10 gems and locks the card for "free_gems_timer" minutes,
// showing the time left. The lock keeps counting by the wall clock while the game is in the
// background or closed; when it ends the card shows its free label again and takes a tap.
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/boosters/SavedOnLeave.h"

#include <string>

namespace strata {

class Button;
class Text;

class FreeGemsTimer : public SavedOnLeave {
public:
    static constexpr const char* GemsRewardTime = "FreeGemsTimerFreeGemsRewardedTime";
    static constexpr const char* GemsTime = "FreeGemsTimer";
    static constexpr const char* GemsSavedAt = "FreeGemsTimerSavedAt";
    static constexpr const char* Fmt = "O";
    static constexpr const char* kIsGemsCollect = "IsGemsCollect";
    static constexpr int kGems = 10;

    Button* rewardButton = nullptr;  // expected not to take presses until a lock ends
    Text* freeText = nullptr;
    Text* gemsTimer = nullptr;
    DateTime lastRewardTime;
    TimeSpan timer;
    bool canClaim = false;

    float GemsTimeInSec() const { return _gemsTimeInSec; }
    void GemsTimeInSec(float seconds);
    static int IsGemsCollect();
    static void IsGemsCollect(int value);

    void ButtonClick();
    void InitializeTimer();
    void SaveGemsTime();
    void TimeInitialize();
    void ShowTimer();
    void AfterTimeFinish();
    void ResetGemsTime();
    void Get10Gems();
    std::string GetRemainingTime() const;

    void OnEnable() override;
    void Update() override;

    static void Reflect();

private:
    void SaveState() override { SaveGemsTime(); }
    void Returned() override { InitializeTimer(); }

    float _gemsTimeInSec = 0.0f;
};

}  // namespace strata
