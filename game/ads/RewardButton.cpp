/*
 * Pays a watched video by switching on the button's reward kind, and keeps analytics apart from
 * the payment. Rewarded runs the sequence: raise the watched event, pay, pulse, then mark the
 * return from the video. PayReward finds each receiver through a singleton or a screen panel that
 * may be absent; a missing one is warned about and the rest of the sequence still runs. The
 * availability calls keep rvLoaded in step with how the control looks.
 */
#include "game/ads/RewardButton.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticEvents.h"
#include "game/boosters/OfflineBonusManager.h"
#include "game/boosters/PermanentEarningBonus.h"
#include "game/economy/DataManager.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/GameManager.h"
#include "game/mine/MiningManager.h"
#include "game/mine/VipPanel.h"
#include "game/mine/WorkerManager.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/SoundManager.h"
#include "game/ui/vibrationManager.h"

#include <exception>

namespace strata {

namespace {

// Analytics never stop a reward: a failing event is logged and play goes on.
template <class Log>
void LogEvent(const char* what, Log log) {
    // Without the component the event is dropped with a warning; nothing is kept for later.
    AnalyticEvents* analytics = AnalyticEvents::Instance();
    if (!analytics) {
        Debug::LogWarning(std::string("Rewards: no analytics component to log ") + what);
        return;
    }
    try {
        log(*analytics);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Rewards: ") + what + " failed: " + e.what());
    }
}

void LogShown(const std::string& placement) {
    // Capturing the placement by reference is sound because LogEvent runs the lambda before it
    // returns.
    LogEvent("the rewarded video", [&](AnalyticEvents& a) { a.LogAd_rewarded_shownEvent(placement); });
}

// The screen's panel of that class, else the first one in the scene.
template <class Panel, class Field>
Panel* ScreenPanel(Field* field) {
    // The cast yields null both for a null field and for a panel of another class, so either case
    // falls through to the scene search. That lets callers pass nullptr when there is no
    // GamePlayGui.
    if (auto* panel = dynamic_cast<Panel*>(field)) return panel;
    return Engine::Current().FindObjectOfType<Panel>(true);
}

void Missing(const char* what) { Debug::LogWarning(std::string("Rewards: ") + what + "; the reward is not paid"); }

}  // namespace

// ---- Asking for a video ----

void RewardButton::WatchRewardedVideo() {
    AdsManager* ads = AdsManager::Instance;
    if (!ads) {
        Debug::LogWarning("RewardButton: there is no ad manager to show a rewarded video");
        return;
    }
    // The button is recorded before the video is asked for, because the reward goes to whichever
    // button is recorded. In the other order, a reward reported during the show call would reach
    // the previous button.
    ads->SetCurrentRewardedButton(this);
    ads->ShowRewardedAd();
}

void RewardButton::EnableMe() {
    if (myButton) {
        // Set in both modes, since a button that was hidden may also have been left not
        // interactable.
        myButton->interactable = true;
        // A button hidden while no video was loaded comes back with the next one.
        if (enableDisable) myButton->gameObject->SetActive(true);
    }
    // Updated even when no Button is attached, so the flag follows the ad manager's last call
    // either way.
    rvLoaded = true;
}

void RewardButton::DisableMe() {
    if (myButton) {
        // Only one of the two is changed: a hidden button keeps its interactable state, and a
        // greyed one stays visible.
        if (enableDisable) myButton->gameObject->SetActive(false);
        else myButton->interactable = false;
    }
    rvLoaded = false;
}

// ---- Paying ----

void RewardButton::Rewarded() {
    Debug::Log("Rewarding and disabling my child " + gameObject->name);
    // Raised before the payment, so listeners run while the reward is still to be given, and also
    // for a kind that pays nothing.
    EventManagerScript::OnVideoWatched.Raise();
    if (PayReward()) HapticPulse(kHapticMilliseconds);
    // The return to the game after the video is not time away.
    DataManager::ShowOfflineEarningAfterVideoAdd(0);
}

std::string RewardButton::Placement(RewardType type) {
    switch (type) {
        case RewardType::LevelUpX5Bonus: return "levelup x5";
        case RewardType::PermanentEarning: return {};
        case RewardType::FreeGems: return "free gems";
        case RewardType::OfflineX5Bonus: return "Offline bonus";
        case RewardType::VipBonus: return "vip bonus";
        case RewardType::GoldenBonus: return "golden bonus";
        case RewardType::SpeedBonus: return "Speed bonus";
        case RewardType::SuperBonus: return "super bonus";
    }
    // Reached only by a number outside the enum, such as 8. The switch has no default, which lets
    // a compiler point out a kind added without a placement.
    return {};
}

// Each case hands the reward over first and logs afterwards. True means the kind is known, not
// that a receiver was found: without an economy, FreeGems warns, logs the shown video and still
// returns true.
bool RewardButton::PayReward() {
    GamePlayGui* gui = GamePlayGui::Instance;
    GameManager* economy = GameManager::Instance;
    switch (myRewardType) {
        case RewardType::LevelUpX5Bonus:
            if (gui && gui->levelUpPanel) gui->levelUpPanel->GiveRewardWithRewardedVideo();
            else Missing("no level-up panel");
            LogShown(Placement(myRewardType));
            // The placement has already gone out with the shown event, so the reward's own event
            // passes an empty one. The VIP, golden, speed and super cases do the same.
            LogEvent("the level-up reward", [](AnalyticEvents& a) { a.Log_levelUpRewarded_getEvent(""); });
            return true;
        // LogShown is left out here because Placement is empty for this kind, and calling it would
        // add a second, nameless event to the booster's own.
        case RewardType::PermanentEarning:
            // The booster logs its own placement and event.
            if (PermanentEarningBonus::Instance) PermanentEarningBonus::Instance->RewardedToUser();
            else Missing("no permanent earning booster");
            return true;
        case RewardType::FreeGems:
            if (economy) economy->UpdateDiamonds(kFreeGems, false);
            else Missing("no economy");
            // Gems and offline earnings send only the shown event; neither has a reward event of
            // its own here.
            LogShown(Placement(myRewardType));
            return true;
        case RewardType::OfflineX5Bonus:
            // A null result here means that neither the screen's field nor the scene search gave a
            // panel.
            if (OfflineBonusManager* offline =
                    ScreenPanel<OfflineBonusManager>(gui ? gui->offlineBonusManager : nullptr))
                offline->GetX5RewardWithRv();
            else Missing("no offline earnings panel");
            LogShown(Placement(myRewardType));
            return true;
        case RewardType::VipBonus:
            if (VipPanel* vip = ScreenPanel<VipPanel>(gui ? gui->vipPanel : nullptr)) vip->GiveVipRewardToUser();
            else Missing("no VIP panel");
            LogShown(Placement(myRewardType));
            LogEvent("the VIP reward", [](AnalyticEvents& a) { a.Log_vip_rewardEvent(""); });
            return true;
        case RewardType::GoldenBonus:
            if (MiningManager::Instance) MiningManager::Instance->ShowGoldenEffect();
            else Missing("no world manager");
            LogShown(Placement(myRewardType));
            LogEvent("the golden reward", [](AnalyticEvents& a) { a.Log_goldenBonus_getEvent(""); });
            return true;
        case RewardType::SpeedBonus:
            if (economy) economy->ActivateSpeedBooster();
            else Missing("no economy");
            LogShown(Placement(myRewardType));
            LogEvent("the speed reward", [](AnalyticEvents& a) { a.Log_speedBonus_getEvent(""); });
            return true;
        case RewardType::SuperBonus:
            if (WorkerManager::Instance) WorkerManager::Instance->ShowSuperWorker();
            else Missing("no worker manager");
            LogShown(Placement(myRewardType));
            LogEvent("the super reward", [](AnalyticEvents& a) { a.Log_superBonus_getEvent(""); });
            return true;
    }
    // A kind outside the enum ends here with nothing paid or logged. Rewarded then skips the pulse
    // but still marks the return from the video.
    return false;
}

// The feedback strength reaches only the component; the fallback passes on the duration alone.
void RewardButton::HapticPulse(float milliseconds, HapticFeedback feedback) {
    // Without the component in the scene the request takes the same switch-gated way.
    if (vibrationManager::Instance) vibrationManager::Instance->vibration(milliseconds, feedback);
    else SoundManager::RequestVibration(milliseconds);
}

void RewardButton::Reflect() {
    // PayReward is not registered, so a reflected caller pays through Rewarded and gets the whole
    // sequence.
    Registrar<RewardButton>("RewardButton")
        .Field("myRewardType", &RewardButton::myRewardType)
        .Field("myButton", &RewardButton::myButton)
        .Field("rvLoaded", &RewardButton::rvLoaded)
        .Field("enableDisable", &RewardButton::enableDisable)
        .Operation("WatchRewardedVideo", &RewardButton::WatchRewardedVideo)
        .Operation("EnableMe", &RewardButton::EnableMe)
        .Operation("DisableMe", &RewardButton::DisableMe)
        .Operation("Rewarded", &RewardButton::Rewarded);
}

}  // namespace strata
