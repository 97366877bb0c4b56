#pragma once
// The countdown of the permanent earning booster, on its badge. It keeps the moment it would
// have begun and its full length in the store, so it runs on by the wall clock while the game
// is in the background or closed, and ends the booster when it reaches zero.
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/boosters/SavedOnLeave.h"

#include <string>

namespace strata {

class Text;

class PermanentEarningTimer : public SavedOnLeave {
public:
    static constexpr const char* BoosterRewardTime = "_boosterRewardTime";
    static constexpr const char* MaxEarningBoosterTime = "_maxEarningBoosterTime";
    static constexpr const char* BoosterSavedAt = "_boosterRewardSavedAt";
    static constexpr const char* Fmt = "O";
    static constexpr float kDefaultSeconds = 300.0f;

    DateTime lastRewardTime;
    TimeSpan timer;
    Text* timerText = nullptr;
    int remainingTime = 0;

    float MaxTimeInSec() const { return _maxTimeInSec; }
    void MaxTimeInSec(float seconds);
    bool canClaim() const { return _canClaim; }

    void StartTimer(float updatedTime);
    void InitializeTimer();
    void SaveBoosterTime();
    std::string GetRemainingTime() const;

    void OnEnable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    static void Reflect();

private:
    void ShowTime();
    void SaveState() override { SaveBoosterTime(); }
    void Returned() override { InitializeTimer(); }

    float _maxTimeInSec = kDefaultSeconds;
    bool _canClaim = false;
};

}  // namespace strata
