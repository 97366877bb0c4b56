#pragma once
// The countdown of one running shop booster factor. The booster manager clones one for each
// factor that runs and names it after the factor; the countdown keeps its state in the store so
// it goes on counting by the wall clock while the game is in the background or closed, and tells
// the manager when its factor has run out.
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/boosters/SavedCountdown.h"
#include "game/boosters/SavedOnLeave.h"

#include <string>

namespace strata {

class SpeedBoosterTimer : public SavedOnLeave {
public:
    static constexpr const char* kTimedRewardsTime = "TimedRewardsTime";
    static constexpr const char* kMaxBoosterTimePref = "MaxBoosterTimePref";
    static constexpr const char* kSavedAtPref = "TimedRewardsSavedAt";
    static constexpr const char* Fmt = "O";

    DateTime lastRewardTime;
    TimeSpan timer;
    float maxTimeInSec = 0.0f;
    int remainingTime = 0;
    int boosterToAdd = 0;
    bool canClaim = false;
    // Key names; the object's name is appended when the countdown starts.
    std::string timedRewardsTime = kTimedRewardsTime;
    std::string maxBoosterTimePref = kMaxBoosterTimePref;
    std::string savedAtPref = kSavedAtPref;
    bool canCheckSavedTime = false;
    bool canSaveData = true;

    void StartBooster(bool checkSavedTime, int booster);
    void InitializeTimer();
    void SaveBoosterTime();
    void ResetBooster();
    void DestroyThisObject();
    std::string GetRemainingTime() const;
    std::string GetRemainingTimeInMint() const;

    void Update() override;

    static void Reflect();

private:
    // The keys as they stand: they take the object's name when the countdown starts.
    SavedCountdown Saved() const;
    void ResumeFromStore();
    void SaveState() override { SaveBoosterTime(); }
    void Returned() override { ResumeFromStore(); }
};

}  // namespace strata
