#include "game/boosters/SpeedBoosterTimer.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/CountdownText.h"
#include "game/boosters/SavedCountdown.h"

namespace strata {

namespace {

const Phrase kAfterHours{"countdown.after_hours", "h "};
const Phrase kAfterMinutes{"countdown.after_minutes", "m "};
const Phrase kAfterSeconds{"countdown.after_seconds", "s"};

}  // namespace

// Saved keys, one set per countdown, <name> being the object's name ("BoosterTimer-2"):
//   TimedRewardsTime<name>     text   the moment a run of the full length would have begun, "O" form
//   MaxBoosterTimePref<name>   float  the full length in seconds
//   TimedRewardsSavedAt<name>  text   when the countdown was last saved, "O" form (tells a clock set back)

void SpeedBoosterTimer::StartBooster(bool checkSavedTime, int booster) {
    boosterToAdd = booster;
    canCheckSavedTime = checkSavedTime;
    gameObject->SetActive(true);
    timedRewardsTime = kTimedRewardsTime + gameObject->name;
    maxBoosterTimePref = kMaxBoosterTimePref + gameObject->name;
    savedAtPref = kSavedAtPref + gameObject->name;
    InitializeTimer();
    remainingTime = SavedCountdown::WholeSeconds(timer);
    // A fresh countdown is in the store from its first moment, so a crash before the next save
    // cannot leave the manager a factor without its time.
    if (!checkSavedTime) SaveBoosterTime();
}

SavedCountdown SpeedBoosterTimer::Saved() const { return {timedRewardsTime, maxBoosterTimePref, savedAtPref}; }

void SpeedBoosterTimer::InitializeTimer() {
    if (!canCheckSavedTime) {
        timer = SavedCountdown::Seconds(maxTimeInSec);
        return;
    }
    Saved().Load(maxTimeInSec, timer, lastRewardTime, gameObject->name, "its countdown");
}

void SpeedBoosterTimer::SaveBoosterTime() {
    if (!canSaveData) return;
    if (auto failed = Saved().Save(timer, maxTimeInSec)) Debug::Log("Exception Occur" + *failed);
}

void SpeedBoosterTimer::ResetBooster() {
    canSaveData = false;
    Saved().Delete();
    canClaim = false;
    timer = SavedCountdown::Seconds(maxTimeInSec);
}

void SpeedBoosterTimer::DestroyThisObject() {
    // Its disable at destruction must not write the keys back.
    canSaveData = false;
    Saved().Delete();
    Destroy(gameObject);
}

void SpeedBoosterTimer::Update() {
    if (canClaim || gameObject->IsDestroyed()) return;
    timer = timer - SavedCountdown::Seconds(Time::deltaTime());
    if (timer <= TimeSpan()) {
        canClaim = true;
        if (BoosterManager::Instance) BoosterManager::Instance->DeActiveBooster(boosterToAdd);
        ResetBooster();
        DestroyThisObject();
    }
    remainingTime = SavedCountdown::WholeSeconds(timer);
}

std::string SpeedBoosterTimer::GetRemainingTime() const {
    return CountdownText::HoursMinutesSeconds(timer, Strings::Get(kAfterHours), Strings::Get(kAfterMinutes),
                                              Strings::Get(kAfterSeconds));
}

std::string SpeedBoosterTimer::GetRemainingTimeInMint() const {
    return CountdownText::MinutesSeconds(timer, Strings::Get(kAfterMinutes), Strings::Get(kAfterSeconds));
}

void SpeedBoosterTimer::ResumeFromStore() {
    if (!isActiveAndEnabled() || canClaim) return;
    canCheckSavedTime = true;
    InitializeTimer();
    remainingTime = SavedCountdown::WholeSeconds(timer);
}

void SpeedBoosterTimer::Reflect() {
    Registrar<SpeedBoosterTimer>("SpeedBoosterTimer")
        .Field("lastRewardTime", &SpeedBoosterTimer::lastRewardTime)
        .Field("timer", &SpeedBoosterTimer::timer)
        .Field("maxTimeInSec", &SpeedBoosterTimer::maxTimeInSec)
        .Field("remainingTime", &SpeedBoosterTimer::remainingTime)
        .Field("boosterToAdd", &SpeedBoosterTimer::boosterToAdd)
        .Field("canClaim", &SpeedBoosterTimer::canClaim)
        .Field("timedRewardsTime", &SpeedBoosterTimer::timedRewardsTime)
        .Field("maxBoosterTimePref", &SpeedBoosterTimer::maxBoosterTimePref)
        .Field("savedAtPref", &SpeedBoosterTimer::savedAtPref)
        .Field("canCheckSavedTime", &SpeedBoosterTimer::canCheckSavedTime)
        .Field("canSaveData", &SpeedBoosterTimer::canSaveData)
        .Property<std::string>("Fmt", [](const SpeedBoosterTimer&) { return std::string(Fmt); })
        .Operation("StartBooster", &SpeedBoosterTimer::StartBooster)
        .Operation("InitializeTimer", &SpeedBoosterTimer::InitializeTimer)
        .Operation("SaveBoosterTime", &SpeedBoosterTimer::SaveBoosterTime)
        .Operation("ResetBooster", &SpeedBoosterTimer::ResetBooster)
        .Operation("DestroyThisObject", &SpeedBoosterTimer::DestroyThisObject)
        .Operation("GetRemainingTime", &SpeedBoosterTimer::GetRemainingTime)
        .Operation("GetRemainingTimeInMint", &SpeedBoosterTimer::GetRemainingTimeInMint);
}

}  // namespace strata
