#include "game/boosters/PermanentEarningTimer.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"
#include "game/boosters/CountdownText.h"
#include "game/boosters/PermanentEarningBonus.h"
#include "game/boosters/SavedCountdown.h"
#include "game/economy/DataManager.h"

namespace strata {

namespace {

const Phrase kAfterSeconds{"countdown.permanent.after_seconds", "s"};

}  // namespace

// Saved keys (the booster's state and running flag are saved-game keys, kept by the bonus and the economy):
//   _boosterRewardTime       text   the moment a countdown of the full length would have begun, "O" form
//   _maxEarningBoosterTime   float  the full length in seconds; while missing the countdown keeps its own
//   _boosterRewardSavedAt    text   when the countdown was last saved, "O" form (tells a clock set back)

namespace {
const SavedCountdown kSaved{PermanentEarningTimer::BoosterRewardTime, PermanentEarningTimer::MaxEarningBoosterTime,
                            PermanentEarningTimer::BoosterSavedAt};
}  // namespace

void PermanentEarningTimer::MaxTimeInSec(float seconds) {
    _maxTimeInSec = seconds;
    Prefs::SetFloat(MaxEarningBoosterTime, seconds);
}

void PermanentEarningTimer::StartTimer(float updatedTime) {
    MaxTimeInSec(updatedTime > 0.0f ? updatedTime : kDefaultSeconds);
    timer = SavedCountdown::Seconds(_maxTimeInSec);
    SaveBoosterTime();
    gameObject->SetActive(true);
    _canClaim = false;
    ShowTime();
}

void PermanentEarningTimer::InitializeTimer() {
    kSaved.Load(_maxTimeInSec, timer, lastRewardTime, "the permanent earning booster", "its countdown");
}

// A failed save leaves the last one in place; the countdown goes on in memory.
void PermanentEarningTimer::SaveBoosterTime() { kSaved.Save(timer, _maxTimeInSec); }

std::string PermanentEarningTimer::GetRemainingTime() const {
    return CountdownText::MinutesSeconds(timer, ":", Strings::Get(kAfterSeconds));
}

void PermanentEarningTimer::ShowTime() {
    remainingTime = _canClaim ? 0 : SavedCountdown::WholeSeconds(timer);
    if (timerText) timerText->text = GetRemainingTime();
}

void PermanentEarningTimer::OnEnable() {
    InitializeTimer();
    ShowTime();
}

void PermanentEarningTimer::Update() {
    if (_canClaim) {
        remainingTime = 0;
        return;
    }
    timer = timer - SavedCountdown::Seconds(Time::deltaTime());
    if (timer <= TimeSpan()) {
        gameObject->SetActive(false);
        _canClaim = true;
        if (PermanentEarningBonus::Instance) PermanentEarningBonus::Instance->StopEarningBooster();
        DataManager::BoosterPermanentState(0);
    }
    ShowTime();
}

// A badge switched off reads its countdown again when it is switched on.
void PermanentEarningTimer::OnApplicationFocus(bool focused) {
    if (focused && !isActiveAndEnabled()) return;
    SavedOnLeave::OnApplicationFocus(focused);
}

void PermanentEarningTimer::Reflect() {
    using Self = PermanentEarningTimer;
    Registrar<Self>("PermanentEarningTimer")
        .Field("lastRewardTime", &Self::lastRewardTime)
        .Field("timer", &Self::timer)
        .Field("timerText", &Self::timerText)
        .Field("remainingTime", &Self::remainingTime)
        .Field("_maxTimeInSec", &Self::_maxTimeInSec)
        .Field("_canClaim", &Self::_canClaim)
        .Property<float>(
            "MaxTimeInSec", [](const Self& t) { return t.MaxTimeInSec(); }, [](Self& t, float v) { t.MaxTimeInSec(v); })
        .Property<std::string>("BoosterRewardTime", [](const Self&) { return std::string(BoosterRewardTime); })
        .Property<std::string>("MaxEarningBoosterTime", [](const Self&) { return std::string(MaxEarningBoosterTime); })
        .Property<std::string>("Fmt", [](const Self&) { return std::string(Fmt); })
        .Operation("StartTimer", &Self::StartTimer)
        .Operation("InitializeTimer", &Self::InitializeTimer)
        .Operation("SaveBoosterTime", &Self::SaveBoosterTime)
        .Operation("GetRemainingTime", &Self::GetRemainingTime);
}

}  // namespace strata
