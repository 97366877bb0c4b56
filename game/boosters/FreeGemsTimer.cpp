#include "game/boosters/FreeGemsTimer.h"

#include "engine/core/Engine.h"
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

#include <exception>

namespace strata {

// Saved keys:
//   FreeGemsTimerFreeGemsRewardedTime  text   the moment a lock of the full length would have begun, "O" form
//   FreeGemsTimer                      float  the full lock length in seconds
//   FreeGemsTimerSavedAt               text   when the lock was last saved, "O" form (tells a clock set back)
//   IsGemsCollect                      int    1 while the card is locked after a tap, 0 while it is free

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
    std::string start = Prefs::GetString(GemsRewardTime);
    if (Prefs::HasKey(GemsTime)) _gemsTimeInSec = Prefs::GetFloat(GemsTime, _gemsTimeInSec);
    if (start.empty()) {
        timer = SavedCountdown::Seconds(_gemsTimeInSec);
        return;
    }
    auto restored = SavedCountdown::Restore(start, _gemsTimeInSec, Prefs::GetString(GemsSavedAt), Engine::Current().Now());
    if (!restored) {
        Debug::LogWarning("Saved start of the free gems lock is not a moment in the \"O\" form ('" + start +
                          "'); the lock keeps its time");
        return;
    }
    lastRewardTime = *DateTime::ParseRoundTrip(start);
    if (restored->clockSetBack) Debug::LogWarning(SavedCountdown::SetBackLine("the free gems lock", *restored));
    timer = restored->left;
}

void FreeGemsTimer::SaveGemsTime() {
    try {
        DateTime now = Engine::Current().Now();
        Prefs::SetString(GemsRewardTime, SavedCountdown::StartText(now, timer, _gemsTimeInSec));
        Prefs::SetFloat(GemsTime, _gemsTimeInSec);
        Prefs::SetString(GemsSavedAt, now.ToRoundTrip());
    } catch (const std::exception&) {
        // A failed save leaves the last one in place; the lock goes on in memory.
    }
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

void FreeGemsTimer::TimeInitialize() { GemsTimeInSec(static_cast<float>(Preferences::Instance().free_gems_timer) * 60.0f); }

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

void FreeGemsTimer::ResetGemsTime() {
    Prefs::DeleteKey(GemsRewardTime);
    Prefs::DeleteKey(GemsTime);
    Prefs::DeleteKey(GemsSavedAt);
}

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

// Whenever the game may be left the lock is made durable at once.
void FreeGemsTimer::SaveWhenLeaving() {
    SaveGemsTime();
    Prefs::Save();
}

void FreeGemsTimer::OnDisable() { SaveWhenLeaving(); }

void FreeGemsTimer::OnApplicationFocus(bool focused) {
    if (focused) InitializeTimer();
    else SaveWhenLeaving();
}

void FreeGemsTimer::OnApplicationPause(bool paused) {
    if (paused) SaveWhenLeaving();
    else InitializeTimer();
}

void FreeGemsTimer::OnApplicationQuit() { SaveWhenLeaving(); }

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
        .Property<float>("GemsTimeInSec", [](const Self& t) { return t.GemsTimeInSec(); }, [](Self& t, float v) { t.GemsTimeInSec(v); })
        .Property<int>("IsGemsCollect", [](const Self&) { return IsGemsCollect(); }, [](Self&, int v) { IsGemsCollect(v); })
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
