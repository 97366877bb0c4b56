/*
 * Stores the moment the player leaves and, on return, turns the time away into a money offer.
 * Leaving goes through SaveOfflineTime; starting and returning lead to CalculateOfflineReward,
 * which checks the stored moment and the settings, fills the texts and asks the GUI to show the
 * panel. The three ways of taking the reward end in Claim, which pays the amount kept since the
 * calculation and then clears it. What is paid and the paid time shown share one cap in hours and
 * must stay in step.
 */
#include "game/boosters/OfflineBonusManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardButton.h"
#include "game/economy/DataManager.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/GameManager.h"
#include "game/economy/Preferences.h"
#include "game/mine/ParticleManager.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/NumberNotation.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace strata {

namespace {

// The names in braces must match the arguments passed in DurationText and AwayText.
const Phrase kSeconds{"offline.unit.seconds", "{n} s"};
const Phrase kMinutes{"offline.unit.minutes", "{n} min"};
const Phrase kHours{"offline.unit.hours", "{n} h"};
const Phrase kDays{"offline.unit.days", "{n} d"};
const Phrase kAway{"offline.away", "{away} away, paid for {paid}"};

bool FeatureActive() { return Preferences::Instance().is_offline_earning_active != 0; }

void SetText(Text* text, const Money& amount) {
    if (text) text->text = NumberNotation::Text(amount);
}

}  // namespace

// Start sets the flag to 1 so that a value left from before cannot suppress the first return, then
// leaves the scene a second before calculating.
void OfflineBonusManager::Start() {
    DataManager::ShowOfflineEarningAfterVideoAdd(1);
    Invoke("CalculateOfflineReward", 1.0f);
}

// ---- Leaving and coming back ----

void OfflineBonusManager::OnDisable() { SaveOfflineTime(); }

void OfflineBonusManager::OnApplicationPause(bool paused) {
    if (!FeatureActive()) return;
    if (paused) {
        SaveOfflineTime();
        Debug::Log("Data is Saved App Paused");
    } else {
        Returned();
    }
}

void OfflineBonusManager::OnApplicationFocus(bool focused) {
    if (!FeatureActive()) return;
    if (focused) Returned();
    else SaveOfflineTime();
}

// A flag other than 1 skips the offer for this call only, because it is set back to 1 straight
// after.
void OfflineBonusManager::Returned() {
    if (DataManager::ShowOfflineEarningAfterVideoAdd() == 1) CalculateOfflineReward();
    DataManager::ShowOfflineEarningAfterVideoAdd(1);
}

// A standard exception is logged and goes no further, so leaving the game carries on even when the
// moment could not be stored.
void OfflineBonusManager::SaveOfflineTime() {
    try {
        Prefs::SetString(OfflineGetTimeString, Engine::Current().Now().ToRoundTrip());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception Occur") + e.what());
    }
}

// ---- The offer ----

void OfflineBonusManager::OnSaveState() {
    // Until CalculateOfflineReward has run, the store may still hold the previous session's
    // leaving moment. Saving over it during the one-second wait after Start would shrink the time
    // away to almost nothing.
    if (FeatureActive() && _leftMomentRead) SaveOfflineTime();
}

void OfflineBonusManager::CalculateOfflineReward() {
    _leftMomentRead = true;
    Preferences& prefs = Preferences::Instance();
    // In the first session there has been no earlier visit to pay for.
    if (prefs.is_offline_earning_active == 0 || prefs.session_count == 1) return;
    // An offer on screen stays as it was: a short trip away must not replace it with less.
    if (isOfferOpen()) return;

    std::string stored = Prefs::GetString(OfflineGetTimeString);
    // Nothing was ever written: there is no time away to pay for.
    if (stored.empty()) return;
    auto left = DateTime::ParseRoundTrip(stored);
    if (!left) {
        Debug::LogWarning("Offline earnings: the stored moment of leaving '" + stored + "' cannot be read; no offer");
        return;
    }
    _lastBonusGetDate = *left;
    _timer = Engine::Current().Now() - _lastBonusGetDate;
    // A clock set back gives a negative span, which would otherwise turn into a negative reward.
    if (_timer.TotalSeconds() < 0.0) {
        Debug::LogWarning("Offline earnings: the clock is earlier than the moment the game was left; no offer");
        return;
    }
    if (_timer.TotalSeconds() < static_cast<double>(minimumTimeToShowOfflineReward)) return;

    GameManager* economy = GameManager::Instance;
    if (!economy) return;
    double maxHours = prefs.offline_max_limit_hours;
    double perMinute = prefs.offline_per_min_factor;
    // Tuned remotely: a zero or negative divisor would pay without limit.
    if (!(perMinute > 0.0) || !std::isfinite(perMinute) || !(maxHours >= 0.0) || !std::isfinite(maxHours)) {
        Debug::LogWarning("Offline earnings: offline_per_min_factor " + std::to_string(perMinute) +
                          " or offline_max_limit_hours " + std::to_string(maxHours) + " cannot be used; no offer");
        return;
    }

    Money base = economy->GetUpgradesAverage();
    // Units are blocks of perMinute minutes, each worth one average upgrade price. With perMinute
    // 10 and a cap of 2 hours, 30 minutes away give 3 units, while 3 hours give 2 * 60 / 10 = 12.
    double units = _timer.TotalHours() <= maxHours ? _timer.TotalMinutes() / perMinute : maxHours * 60.0 / perMinute;
    _offlineMoney = Money::Multiply(base, units);
    // Kept for Claim, so that the statistics match this offer even if the preferences change while
    // it is on screen.
    _paidSeconds = PaidSeconds(_timer, maxHours);
    SetText(offlineRewardText, _offlineMoney);
    SetText(offlineX3RewardText, Money::Multiply(_offlineMoney, 3.0));
    SetText(offlineX5RewardText, Money::Multiply(_offlineMoney, 5.0));
    if (offlineTimeText) offlineTimeText->text = AwayText(_timer, maxHours);
    if (GamePlayGui::Instance) GamePlayGui::Instance->ShowPopUp(this);
}

// Without an assigned panel no offer counts as open, so a calculation is not held back.
bool OfflineBonusManager::isOfferOpen() const { return offlinePanel && offlinePanel->activeSelf(); }

void OfflineBonusManager::OpenPanel() {
    if (offlinePanel) offlinePanel->SetActive(true);
}

void OfflineBonusManager::ClosePanel() {
    if (offlinePanel) offlinePanel->SetActive(false);
    GamePlayGui* gui = GamePlayGui::Instance;
    if (!gui) return;
    // Only this panel's own entry is popped; a close while another panel is on top leaves it.
    if (!gui->uiStack().empty() && gui->uiStack().back() == this) gui->HidePopUp();
    // Cleared even when the entry was not popped, since this panel is hidden either way.
    gui->isOtherPanelOpen = false;
}

// ---- Taking the reward ----

void OfflineBonusManager::Claim(double factor, float pulseMilliseconds, HapticFeedback feedback) {
    Money amount = Money::Multiply(_offlineMoney, factor);
    // The statistics count what the panel said was paid, not the whole time away beyond the cap.
    EventManagerScript::OnAwayPaid.Raise(_paidSeconds);
    ClosePanel();
    if (GameManager::Instance) GameManager::Instance->UpdateMoney(amount);
    _offlineMoney = Money(0.0);
    _paidSeconds = 0.0;
    if (ParticleManager::Instance) ParticleManager::Instance->ShowCoinsParticle(2);
    RewardButton::HapticPulse(pulseMilliseconds, feedback);
}

void OfflineBonusManager::OnOfflineBackButtonClick() { Claim(1.0, 2.0f, HapticFeedback::Light); }

void OfflineBonusManager::GetX5RewardWithRv() { Claim(5.0, 5.0f, HapticFeedback::Medium); }

void OfflineBonusManager::GetX3RewardWithGems() {
    GameManager* economy = GameManager::Instance;
    // Without an economy nothing is taken and the panel stays open. Otherwise the gems go before
    // the claim, and holding exactly the required number is enough.
    if (!economy) return;
    if (economy->totalDiamonds < gemsRequiredToGetReward) {
        if (GamePlayGui::Instance) GamePlayGui::Instance->ShowNotEnoughPanel();
        return;
    }
    economy->DetectDiamonds(gemsRequiredToGetReward);
    Claim(3.0, 5.0f, HapticFeedback::Medium);
}

// Shows at most two units, rounding down and leaving out a second unit of zero: 59.9 s reads "59
// s", 5400 s "1 h 30 min", 7200 s "2 h". From a day on the minutes are dropped, so 93780 s, or
// 1563 minutes, reads "1 d 2 h".
std::string OfflineBonusManager::DurationText(double seconds) {
    auto in = [](const Phrase& unit, long long n) { return Strings::Format(unit, {{"n", Strings::Integer(n)}}); };
    // The negated test sends NaN here too, and with 0.0 as its first argument std::max returns 0
    // for it; negative input also reads as zero seconds.
    if (!(seconds >= 60.0)) return in(kSeconds, static_cast<long long>(std::max(0.0, std::floor(seconds))));
    auto minutes = static_cast<long long>(std::floor(seconds / 60.0));
    if (minutes < 60) return in(kMinutes, minutes);
    if (minutes < 24LL * 60) {
        std::string text = in(kHours, minutes / 60);
        if (minutes % 60 != 0) text += " " + in(kMinutes, minutes % 60);
        return text;
    }
    auto hours = minutes / 60;
    std::string text = in(kDays, hours / 24);
    if (hours % 24 != 0) text += " " + in(kHours, hours % 24);
    return text;
}

// Names the real absence beside the paid part: 5 hours away under a cap of 2 reads "5 h away, paid
// for 2 h".
std::string OfflineBonusManager::AwayText(const TimeSpan& away, double maxHours) {
    return Strings::Format(
        kAway, {{"away", DurationText(away.TotalSeconds())}, {"paid", DurationText(PaidSeconds(away, maxHours))}});
}

// Uses the same comparison as the units in CalculateOfflineReward; a change to the cap belongs in
// both places. Three hours under a cap of 2 give 7200 seconds.
double OfflineBonusManager::PaidSeconds(const TimeSpan& away, double maxHours) {
    return away.TotalHours() <= maxHours ? away.TotalSeconds() : maxHours * 3600.0;
}

void OfflineBonusManager::Reflect() {
    // CalculateOfflineReward is registered under the name that Start passes to Invoke as text, so
    // both have to change together.
    Registrar<OfflineBonusManager, BasePanel>("OfflineBonusManager")
        .Field("gemsRequiredToGetReward", &OfflineBonusManager::gemsRequiredToGetReward)
        .Field("minimumTimeToShowOfflineReward", &OfflineBonusManager::minimumTimeToShowOfflineReward)
        .Field("offlineRewardText", &OfflineBonusManager::offlineRewardText)
        .Field("offlineX3RewardText", &OfflineBonusManager::offlineX3RewardText)
        .Field("offlineX5RewardText", &OfflineBonusManager::offlineX5RewardText)
        .Field("offlinePanel", &OfflineBonusManager::offlinePanel)
        .Field("offlineTimeText", &OfflineBonusManager::offlineTimeText)
        .Field("_lastBonusGetDate", &OfflineBonusManager::_lastBonusGetDate)
        .Field("_timer", &OfflineBonusManager::_timer)
        .Field("_offlineMoney", &OfflineBonusManager::_offlineMoney)
        .Property<std::string>("OfflineGetTimeString",
                               [](const OfflineBonusManager&) { return std::string(OfflineGetTimeString); })
        .Property<std::string>("Fmt", [](const OfflineBonusManager&) { return std::string(Fmt); })
        .Operation("CalculateOfflineReward", &OfflineBonusManager::CalculateOfflineReward)
        .Operation("SaveOfflineTime", &OfflineBonusManager::SaveOfflineTime)
        .Operation("OnOfflineBackButtonClick", &OfflineBonusManager::OnOfflineBackButtonClick)
        .Operation("GetX3RewardWithGems", &OfflineBonusManager::GetX3RewardWithGems)
        .Operation("GetX5RewardWithRv", &OfflineBonusManager::GetX5RewardWithRv)
        .Operation("OpenPanel", &OfflineBonusManager::OpenPanel)
        .Operation("ClosePanel", &OfflineBonusManager::ClosePanel);
}

}  // namespace strata
