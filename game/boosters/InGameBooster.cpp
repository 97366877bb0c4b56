/*
 * Paces the bonus offers with flags that outlive the scene. Start schedules or restores the
 * arming; Update then waits for the armed flag, a loaded video and the pace, shows one button
 * picked at random and disarms itself. Within a scene, the next offer then waits for ResetDelay.
 */
#include "game/boosters/InGameBooster.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticEvents.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/BoosterEvents.h"
#include "game/economy/Preferences.h"
#include "game/ui/ButtonScript.h"

#include <algorithm>

namespace strata {

void InGameBooster::Start() {
    Instance = this;
    Preferences& prefs = Preferences::Instance();
    _frequency = prefs.bonus_timed_frequency;
    RunFlags& flags = Flags();
    double now = Time::timeAsDouble();
    // With a frequency of 45, a first start at 10 s sets armAt to 55; a scene reloaded at 40 s
    // then waits only the remaining 15 s. Once the arming has happened armAt is -1, and neither
    // branch schedules another.
    if (flags.sessionCheck) {
        flags.sessionCheck = false;
        flags.armAt = now + _frequency;
        Invoke("InitTimedBonuses", static_cast<float>(_frequency));
    } else if (flags.armAt >= 0.0) {
        // The scene that scheduled the first arming closed before it came; it is not lost with it.
        Invoke("InitTimedBonuses", static_cast<float>(std::max(0.0, flags.armAt - now)));
    }
    // A scene reloaded while an offer showed: that button's drain died with it, so arm here.
    if (flags.lastEnabled) flags.flagDelay = true;
    AssignBoostersToList();
}

// A newer instance may already have registered itself, and its pointer must not be cleared.
void InGameBooster::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A bonus joins the draw only if its preference is exactly 1 and its button is assigned. With none
// left the list is empty and Update shows nothing.
void InGameBooster::AssignBoostersToList() {
    Preferences& prefs = Preferences::Instance();
    inLoopBonuses.clear();
    if (prefs.bonus_golden == 1 && goldenBooster) inLoopBonuses.push_back(goldenBooster);
    if (prefs.bonus_speed == 1 && speedBooster) inLoopBonuses.push_back(speedBooster);
    if (prefs.bonus_super == 1 && superBooster) inLoopBonuses.push_back(superBooster);
}

void InGameBooster::InitTimedBonuses() {
    RunFlags& flags = Flags();
    flags.flagDelay = true;
    flags.armAt = -1.0;
}

void InGameBooster::ResetDelay() {
    RunFlags& flags = Flags();
    flags.flagDelay = true;
    flags.lastEnabled = false;
}

// The first reward button answers for the whole list; a missing manager, an empty list or a dead
// button counts as no video.
bool InGameBooster::VideoLoaded() const {
    AdsManager* ads = AdsManager::Instance;
    if (!ads || !ads->allRewardButtons || ads->allRewardButtons->empty()) return false;
    RewardButton* first = ads->allRewardButtons->front();
    return first && Engine::Current().IsLive(first) && first->rvLoaded;
}

void InGameBooster::Update() {
    RunFlags& flags = Flags();
    if (!flags.flagDelay || inLoopBonuses.empty()) return;
    if (!VideoLoaded()) return;
    float now = Time::time();
    // The pace runs from one showing to the next, not from the end of an offer: shown at 75 s, the
    // next comes at 120 s at the earliest for a frequency of 45.
    if (now - lastShownTime < static_cast<float>(_frequency)) return;
    int index = Random::Range(0, static_cast<int>(inLoopBonuses.size()));
    ButtonScript* shown = inLoopBonuses[static_cast<std::size_t>(index)];
    // Leaving here keeps the flag armed, so the next frame draws again.
    if (!Engine::Current().IsLive(shown)) return;
    shown->ShowButton();
    flags.lastEnabled = true;
    flags.flagDelay = false;
    lastShownTime = now;
    std::string name = shown->gameObject->name;
    BoosterEvents::Send([&](AnalyticEvents& a) { a.LogBonus_displayedEvent(name); });
}

void InGameBooster::Reflect() {
    using Self = InGameBooster;
    // The three flag properties reach the shared run flags, so setting one outlasts this scene's
    // component.
    Registrar<Self>("InGameBooster")
        .Field("superBooster", &Self::superBooster)
        .Field("goldenBooster", &Self::goldenBooster)
        .Field("speedBooster", &Self::speedBooster)
        .Field("inLoopBonuses", &Self::inLoopBonuses)
        .Field("lastShownTime", &Self::lastShownTime)
        .Property<bool>(
            "_sessionCheck", [](const Self&) { return Flags().sessionCheck; },
            [](Self&, bool v) { Flags().sessionCheck = v; })
        .Property<bool>(
            "_flagDelay", [](const Self&) { return Flags().flagDelay; }, [](Self&, bool v) { Flags().flagDelay = v; })
        .Property<bool>(
            "_lastEnabled", [](const Self&) { return Flags().lastEnabled; },
            [](Self&, bool v) { Flags().lastEnabled = v; })
        .Operation("InitTimedBonuses", &Self::InitTimedBonuses)
        .Operation("ResetDelay", &Self::ResetDelay)
        .Operation("AssignBoostersToList", &Self::AssignBoostersToList);
}

}  // namespace strata
