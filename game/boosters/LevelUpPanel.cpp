/*
 * Computes the level-up bonus when the panel opens and pays it through one shared path, Claim,
 * whichever button is pressed. OpenPanel marks the offer as open and Claim takes that mark, so
 * each opening pays at most once. The close control is hidden while the panel is disabled and
 * comes back by a delayed call after enabling.
 */
#include "game/boosters/LevelUpPanel.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/economy/GameManager.h"
#include "game/economy/Preferences.h"
#include "game/mine/ParticleManager.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/HudScript.h"
#include "game/ui/NumberNotation.h"

namespace strata {

namespace {

void SetText(Text* text, const Money& amount) {
    if (text) text->text = NumberNotation::Text(amount);
}

}  // namespace

void LevelUpPanel::Awake() {
    hudScript = Engine::Current().FindObjectOfType<HudScript>(true);
    HideCrossButton();
}

// The control appears after 1.3 s and reaches full size 0.3 s later.
void LevelUpPanel::OnEnable() { Invoke("ShowCrossButton", kCrossDelay); }

void LevelUpPanel::OnDisable() {
    // A panel closed within the delay must not find its close control already shown next time.
    CancelInvoke("ShowCrossButton");
    HideCrossButton();
}

void LevelUpPanel::HideCrossButton() {
    if (!btnCloseLevelUp) return;
    btnCloseLevelUp->SetActive(false);
    // Showing and hiding scale the same transform, so the earlier tween has to go before the new
    // one starts. Shrinking to 0.9 here gives ShowCrossButton a size to grow from.
    Tweens::Kill(&btnCloseLevelUp->transform);
    Tweens::Scale(&btnCloseLevelUp->transform, Vector3{0.9f, 0.9f, 0.9f}, kCrossScaleSeconds)->SetLink(btnCloseLevelUp);
}

void LevelUpPanel::ShowCrossButton() {
    if (!btnCloseLevelUp) return;
    btnCloseLevelUp->SetActive(true);
    Tweens::Kill(&btnCloseLevelUp->transform);
    Tweens::Scale(&btnCloseLevelUp->transform, Vector3{1.0f, 1.0f, 1.0f}, kCrossScaleSeconds)->SetLink(btnCloseLevelUp);
}

// ---- The offer ----

void LevelUpPanel::OpenPanel() {
    // The average of the three prices is divided by 100 because the multiplier is a percentage.
    // Prices of 300, 600 and 900 average 600; a multiplier of 25 makes the bonus 150, shown as 450
    // for gems and 750 for a video.
    if (GameManager* economy = GameManager::Instance) {
        Money sum = economy->currentEmployeeCountPrice + economy->currentSpeedUpgradePrice +
                    economy->currentEarningUpgradePrice;
        Money bonus = Money::Division(Money::Division(sum, 3.0), 100.0);
        levelUpBonusMoney =
            Money::Multiply(bonus, static_cast<double>(Preferences::Instance().level_up_bonus_multiplier));
    } else {
        // Without an economy the offer still opens with a zero bonus, and claiming it still raises
        // the level.
        levelUpBonusMoney = Money(0.0);
    }
    SetText(levelUpRewardText, levelUpBonusMoney);
    SetText(levelUpRewardX5Text, Money::Multiply(levelUpBonusMoney, 5.0));
    SetText(levelUpRewardX3Text, Money::Multiply(levelUpBonusMoney, 3.0));
    // The amounts and the mark are set before the base class opens the panel, so it opens on this
    // offer's figures.
    _offerOpen = true;
    BasePanel::OpenPanel();
}

// ---- Claims ----

void LevelUpPanel::LevelUp() {
    // The HUD may have woken after this panel.
    if (!Engine::Current().IsLive(hudScript)) hudScript = Engine::Current().FindObjectOfType<HudScript>(true);
    if (hudScript) hudScript->LevelUp();
    else Debug::LogWarning("LevelUpPanel: there is no HUD to raise the level");
}

void LevelUpPanel::Claim(double factor, int coins, bool interstitial) {
    // One claim per offer: a second tap or a late call must not pay or level up again.
    if (!_offerOpen) {
        Debug::LogWarning("LevelUpPanel: no level-up offer is open; nothing paid");
        // A panel left on screen without an offer is still closed, so the player is not stuck
        // behind it.
        if (gameObject->activeSelf()) BasePanel::ClosePanel();
        return;
    }
    // The mark is cleared before anything else runs, so a claim made from within the calls below
    // is refused.
    _offerOpen = false;
    LevelUp();
    if (GameManager::Instance) GameManager::Instance->UpdateMoney(Money::Multiply(levelUpBonusMoney, factor));
    if (interstitial) {
        if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
        else Debug::LogWarning("LevelUpPanel: there is no ad manager to show an interstitial");
    }
    // The base version is named on purpose: this class's own ClosePanel is the plain claim and
    // would lead back into Claim.
    BasePanel::ClosePanel();
    if (ParticleManager::Instance) ParticleManager::Instance->ShowCoinsParticle(coins);
}

// Closing is itself a claim at factor 1, and the only one that can ask for an interstitial, when
// the preference is 1.
void LevelUpPanel::ClosePanel() { Claim(1.0, 1, Preferences::Instance().interstital_levelup == 1); }

void LevelUpPanel::GiveRewardWithRewardedVideo() { Claim(5.0, 3, false); }

// Too few gems leave the offer open and untouched, so the player can still choose another claim;
// holding exactly the required number is enough.
void LevelUpPanel::GiveRewardWithGems() {
    GameManager* economy = GameManager::Instance;
    // Gems are checked only against an open offer; without one the claim refuses on its own.
    if (economy && _offerOpen && economy->totalDiamonds < gemRequiredToGetReward) {
        if (GamePlayGui::Instance) GamePlayGui::Instance->ShowNotEnoughPanel();
        return;
    }
    // Claim clears _offerOpen, so whether this call takes an offer has to be noted beforehand.
    // Otherwise the gems would never be charged.
    bool paid = _offerOpen;
    Claim(3.0, 2, false);
    if (paid && economy) economy->DetectDiamonds(gemRequiredToGetReward);
}

void LevelUpPanel::Reflect() {
    // ShowCrossButton is registered under the name that OnEnable and OnDisable pass as text; a
    // rename has to change them together.
    Registrar<LevelUpPanel, BasePanel>("LevelUpPanel")
        .Field("gemRequiredToGetReward", &LevelUpPanel::gemRequiredToGetReward)
        .Field("levelUpRewardText", &LevelUpPanel::levelUpRewardText)
        .Field("levelUpRewardX3Text", &LevelUpPanel::levelUpRewardX3Text)
        .Field("levelUpRewardX5Text", &LevelUpPanel::levelUpRewardX5Text)
        .Field("btnCloseLevelUp", &LevelUpPanel::btnCloseLevelUp)
        .Field("hudScript", &LevelUpPanel::hudScript)
        .Field("levelUpBonusMoney", &LevelUpPanel::levelUpBonusMoney)
        .Field("_offerOpen", &LevelUpPanel::_offerOpen)
        .Operation("OpenPanel", &LevelUpPanel::OpenPanel)
        .Operation("ClosePanel", &LevelUpPanel::ClosePanel)
        .Operation("GiveRewardWithGems", &LevelUpPanel::GiveRewardWithGems)
        .Operation("GiveRewardWithRewardedVideo", &LevelUpPanel::GiveRewardWithRewardedVideo)
        .Operation("ShowCrossButton", &LevelUpPanel::ShowCrossButton);
}

}  // namespace strata
