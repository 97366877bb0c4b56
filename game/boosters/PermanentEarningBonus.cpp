/*
 * Grants, shows and ends an earnings booster that sets the economy's permanent factor to 2. The
 * saved state links the steps: it picks the button's label, the length of the next reward and
 * whether the hidden button may return. RewardedToUser starts or extends the countdown on the
 * timer, hides the button and moves the state up by one; Update brings the button back once a
 * video is loaded. When the countdown runs out, the timer calls StopEarningBooster, which sets the
 * factor to 1 and the state to 0.
 */
#include "game/boosters/PermanentEarningBonus.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AnalyticEvents.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/BoosterEvents.h"
#include "game/boosters/PermanentEarningTimer.h"
#include "game/economy/DataManager.h"
#include "game/economy/GameManager.h"

namespace strata {

namespace {

// The minutes are plain text beside kFirstSeconds (300 / 60 = 5) and kAddedSeconds (900 / 60 =
// 15). Changing a length means changing these phrases and the event names in RewardedToUser too.
const Phrase kFirst{"booster.permanent.first", "for 5 min"};
const Phrase kMore{"booster.permanent.more", "add 15 min"};

}  // namespace

// The booster's state is the saved-game key "Booster_permanent_state": 0 none runs, 1 after the
// first video, 2 after the second. The economy saves its running flag "IsEarningBoostEnable".

void PermanentEarningBonus::Awake() { Instance = this; }

// Clears the pointer only while it still names this object, so an instance whose Awake ran later
// stays registered.
void PermanentEarningBonus::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PermanentEarningBonus::Start() {
    _rewardButton = permanentEarningButton ? permanentEarningButton->GetComponent<RewardButton>() : nullptr;
    GameManager* economy = GameManager::Instance;
    // The economy's running flag decides whether the booster resumes, not the saved state. Without
    // the flag the state goes back to 0, since a leftover 2 would keep Update from ever showing
    // the button.
    if (economy && economy->isEarningBoostEnable) {
        ShowEarningBooster();
        // Switching the timer's object on runs its OnEnable, which reads the time left from the
        // store.
        if (timer) timer->gameObject->SetActive(true);
        economy->permanentEarningFactor = 2.0f;
    } else {
        DataManager::BoosterPermanentState(0);
    }
    UpdateLocalizedText();
    InvokeRepeating("DelayEnable", kCheckEvery, kCheckEvery);
}

// From state 2 on the label keeps its last text, as the button is hidden by then.
void PermanentEarningBonus::UpdateLocalizedText() {
    if (!permanentBoosterTimer) return;
    int state = DataManager::BoosterPermanentState();
    if (state == 0) permanentBoosterTimer->text = Strings::Get(kFirst);
    else if (state == 1) permanentBoosterTimer->text = Strings::Get(kMore);
}

void PermanentEarningBonus::DelayEnable() { _flagLate = true; }

// Starts one return of the button for each rise of _flagLate. The flag goes up every 5 seconds and
// is taken down here, so the checks passing on every frame do not start a new tween each time.
void PermanentEarningBonus::Update() {
    if (!_rewardButton || !_rewardButton->rvLoaded || !_flagLate) return;
    if (DataManager::BoosterPermanentState() > 1 || !permanentEarningButton) return;
    if (permanentEarningButton->gameObject->activeSelf()) return;
    _flagLate = false;
    BringButtonBack();
}

void PermanentEarningBonus::BringButtonBack() {
    // The hidden button grows toward its pop-up size meanwhile, so it comes back already large.
    Transform* t = &permanentEarningButton->gameObject->transform;
    Tweens::Scale(t, Vector3(1.2f, 1.2f, 1.2f), kReturnSeconds)->SetEase(Ease::Linear).OnComplete([this, t] {
        t->gameObject()->SetActive(true);
        t->localScale = Vector3(1.2f, 1.2f, 1.2f);
        Tweens::Kill(t);
        // Rewrites the label at most once in 3 seconds on this path: after a refresh at 10 s, a
        // return at 12 s leaves it and one at 13 s rewrites it.
        if (Time::time() - _lT >= kLabelRefreshSeconds) {
            UpdateLocalizedText();
            _lT = Time::time();
        }
    });
}

void PermanentEarningBonus::RewardedToUser() {
    int state = DataManager::BoosterPermanentState();
    Debug::Log("reward of permanent booster level " + std::to_string(state));
    // The time left is read before the timer is restarted. A second video with 120 s to go gives
    // 120 + 900 = 1020 s; from state 2 on, a reward adds nothing to what is left.
    int left = timer ? timer->remainingTime : 0;
    float duration = state == 0   ? kFirstSeconds
                     : state == 1 ? static_cast<float>(left) + kAddedSeconds
                                  : static_cast<float>(left);
    ShowEarningBooster();
    if (timer) {
        timer->gameObject->SetActive(false);
        Debug::Log("bonus permanent updated time" + std::to_string(static_cast<int>(duration)));
        // StartTimer saves the new countdown before it switches the object on, so the OnEnable
        // that follows reads the new length and not the old one.
        timer->StartTimer(duration);
    }
    if (permanentEarningButton) permanentEarningButton->gameObject->SetActive(false);
    DataManager::BoosterPermanentState(state + 1);
    UpdateLocalizedText();
    if (GameManager* economy = GameManager::Instance) {
        economy->isEarningBoostEnable = true;
        economy->permanentEarningFactor = 2.0f;
    }
    // The lambda holds the state from before the increase, so the first video is reported as
    // "permanent 5".
    BoosterEvents::Send([state](AnalyticEvents& a) {
        if (state == 0) a.LogAd_rewarded_shownEvent("permanent 5");
        else if (state == 1) a.LogAd_rewarded_shownEvent("permanent 15");
        a.Log_permanent_revenue_getEvent("");
    });
}

void PermanentEarningBonus::ShowEarningBooster() {
    if (!permanentEarningTimerImage) return;
    permanentEarningTimerImage->SetActive(true);
    Transform* t = &permanentEarningTimerImage->transform;
    // Ends a slide still under way before the badge is placed at x = -300 and moved to 0; y and z
    // stay as they are.
    Tweens::Kill(t);
    t->localPosition.x = kBadgeAway;
    Vector3 to = t->localPosition;
    to.x = 0.0f;
    Tweens::LocalMove(t, to, kBadgeMoveSeconds)->SetEase(Ease::OutBounce);
}

void PermanentEarningBonus::StopEarningBooster() {
    if (GameManager* economy = GameManager::Instance) {
        economy->isEarningBoostEnable = false;
        economy->permanentEarningFactor = 1.0f;
    }
    DataManager::BoosterPermanentState(0);
    UpdateLocalizedText();
    if (!permanentEarningTimerImage) return;
    Transform* t = &permanentEarningTimerImage->transform;
    Tweens::Kill(t);
    Vector3 to = t->localPosition;
    to.x = kBadgeAway;
    // The badge is switched off only after the slide, so the player sees it leave.
    Tweens::LocalMove(t, to, kBadgeMoveSeconds)->SetEase(Ease::OutBounce).OnComplete([t] {
        t->gameObject()->SetActive(false);
    });
}

void PermanentEarningBonus::Reflect() {
    using Self = PermanentEarningBonus;
    Registrar<Self>("PermanentEarningBonus")
        .Field("timer", &Self::timer)
        .Field("permanentBoosterTimer", &Self::permanentBoosterTimer)
        .Field("permanentEarningButton", &Self::permanentEarningButton)
        .Field("permanentEarningTimerImage", &Self::permanentEarningTimerImage)
        .Field("_rewardButton", &Self::_rewardButton)
        .Field("_flagLate", &Self::_flagLate)
        .Field("_lT", &Self::_lT)
        .Operation("RewardedToUser", &Self::RewardedToUser)
        .Operation("StopEarningBooster", &Self::StopEarningBooster)
        .Operation("ShowEarningBooster", &Self::ShowEarningBooster)
        .Operation("UpdateLocalizedText", &Self::UpdateLocalizedText)
        .Operation("DelayEnable", &Self::DelayEnable);
}

}  // namespace strata
