#include "game/boosters/FreeGemsTimer.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boosters/CountdownText.h"
#include "game/boosters/SavedCountdown.h"
#include "game/economy/GameManager.h"
#include "game/economy/Preferences.h"

namespace strata {

// Saved keys:
//   FreeGemsTimerFreeGemsRewardedTime  text   the moment a lock of the full length would have begun, "O" form
//   FreeGemsTimer                      float  the full lock length in seconds
//   FreeGemsTimerSavedAt               text   when the lock was last saved, "O" form (tells a clock set back)
//   IsGemsCollect                      int    1 while the card is locked after a tap, 0 while it is free

namespace {
const SavedCountdown kSaved{FreeGemsTimer::GemsRewardTime, FreeGemsTimer::GemsTime, FreeGemsTimer::GemsSavedAt};
}  // namespace

void FreeGemsTimer::GemsTimeInSec(float seconds) {
    _gemsTimeInSec = seconds;
    Prefs::SetFloat(GemsTime, seconds);
}

int FreeGemsTimer::IsGemsCollect() { return Prefs::GetInt(kIsGemsCollect, 0); }
void FreeGemsTimer::IsGemsCollect(int value) { Prefs::SetInt(kIsGemsCollect, value); }

void FreeGemsTimer::OnEnable() {
    InitializeTimer();
    if (IsGemsCollect() == 1) ShowTimer();
    // A free card has nothing to wait for: its countdown ends on the next frame, which keeps it free.
    else timer = TimeSpan();
    canClaim = false;
}

void FreeGemsTimer::InitializeTimer() {
    kSaved.Load(_gemsTimeInSec, timer, lastRewardTime, "the free gems lock", "the lock");
}

void FreeGemsTimer::SaveGemsTime() {
    // A failed save leaves the last one in place; the lock goes on in memory.
    kSaved.Save(timer, _gemsTimeInSec);
    Debug::Log("Free Gem Timer Save");
}

void FreeGemsTimer::ButtonClick() {
    if (IsGemsCollect() == 1 && !canClaim) {
        Debug::Log("Free gems are locked for " + GetRemainingTime() + " more; nothing given");
        return;
    }
    ResetGemsTime();
    TimeInitialize();
    InitializeTimer();
    ShowTimer();
    IsGemsCollect(1);
    Get10Gems();
    canClaim = false;
    if (rewardButton) rewardButton->interactable = false;
}

void FreeGemsTimer::TimeInitialize() {
    GemsTimeInSec(static_cast<float>(Preferences::Instance().free_gems_timer) * 60.0f);
}

void FreeGemsTimer::ShowTimer() {
    if (freeText) freeText->gameObject->SetActive(false);
    if (gemsTimer) gemsTimer->gameObject->SetActive(true);
}

void FreeGemsTimer::AfterTimeFinish() {
    IsGemsCollect(0);
    if (freeText) freeText->gameObject->SetActive(true);
    if (gemsTimer) gemsTimer->gameObject->SetActive(false);
    if (rewardButton) rewardButton->interactable = true;
}

void FreeGemsTimer::ResetGemsTime() { kSaved.Delete(); }

void FreeGemsTimer::Get10Gems() {
    if (GameManager* economy = GameManager::Instance) economy->UpdateDiamonds(kGems, false);
    else Debug::LogWarning("No economy to give the free gems to");
}

std::string FreeGemsTimer::GetRemainingTime() const { return CountdownText::HoursMinutesSeconds(timer, ":", ":", ""); }

void FreeGemsTimer::Update() {
    if (canClaim || !gemsTimer) return;
    gemsTimer->text = GetRemainingTime();
    timer = timer - SavedCountdown::Seconds(Time::deltaTime());
    if (timer <= TimeSpan()) {
        ResetGemsTime();
        canClaim = true;
        AfterTimeFinish();
    }
}

void FreeGemsTimer::Reflect() {
    using Self = FreeGemsTimer;
    Registrar<Self>("FreeGemsTimer")
        .Field("rewardButton", &Self::rewardButton)
        .Field("freeText", &Self::freeText)
        .Field("gemsTimer", &Self::gemsTimer)
        .Field("lastRewardTime", &Self::lastRewardTime)
        .Field("timer", &Self::timer)
        .Field("canClaim", &Self::canClaim)
        .Field("_gemsTimeInSec", &Self::_gemsTimeInSec)
        .Property<float>(
            "GemsTimeInSec", [](const Self& t) { return t.GemsTimeInSec(); },
            [](Self& t, float v) { t.GemsTimeInSec(v); })
        .Property<int>(
            "IsGemsCollect", [](const Self&) { return IsGemsCollect(); }, [](Self&, int v) { IsGemsCollect(v); })
        .Property<std::string>("GemsRewardTime", [](const Self&) { return std::string(GemsRewardTime); })
        .Property<std::string>("GemsTime", [](const Self&) { return std::string(GemsTime); })
        .Property<std::string>("Fmt", [](const Self&) { return std::string(Fmt); })
        .Operation("ButtonClick", &Self::ButtonClick)
        .Operation("InitializeTimer", &Self::InitializeTimer)
        .Operation("SaveGemsTime", &Self::SaveGemsTime)
        .Operation("TimeInitialize", &Self::TimeInitialize)
        .Operation("ShowTimer", &Self::ShowTimer)
        .Operation("AfterTimeFinish", &Self::AfterTimeFinish)
        .Operation("ResetGemsTime", &Self::ResetGemsTime)
        .Operation("Get10Gems", &Self::Get10Gems)
        .Operation("GetRemainingTime", &Self::GetRemainingTime);
}

}  // namespace strata
