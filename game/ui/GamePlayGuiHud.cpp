// The HUD duties of the gameplay screen: the counters and the three upgrade buttons.
#include "game/ui/GamePlayGui.h"

#include "engine/core/Engine.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GameManager.h"
#include "game/ui/Accessibility.h"
#include "game/ui/NumberNotation.h"
#include "game/ui/UiAnalytics.h"

#include <string>

namespace strata {

namespace {

void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

const Phrase kLevel{"hud.level_prefix", GamePlayGui::kLevelPrefix};
const Phrase kMaxLevel{"hud.max", GamePlayGui::kMax};

void SetInteractable(Button* button, bool value) {
    if (button) button->interactable = value;
}

}  // namespace

// Looked up on each call, so text built after a language change uses the new words, while text
// already on screen stays as it is until rebuilt.
std::string GamePlayGui::LevelPrefix() { return Strings::Get(kLevel); }
std::string GamePlayGui::MaxText() { return Strings::Get(kMaxLevel); }

// What tells the three upgrades apart; the handlers are otherwise alike.
struct GamePlayGui::Upgrade {
    // Pointers to members rather than addresses, so one table works for whichever GameManager and
    // screen exist when the button is pressed.
    Money GameManager::*price;
    int GameManager::*level;
    bool GameManager::*limit;  // null: no limit
    const char* placement;
    void (GameManager::*buy)();
    Button* GamePlayGui::*button;
    Text* GamePlayGui::*priceText;
    Text* GamePlayGui::*levelText;
};

// ---- Life of the screen ----

void GamePlayGui::Awake() {
    // A second screen removes its own object before touching the shared callback. Start, OnEnable
    // and OnDestroy test Instance again, so a duplicate neither subscribes nor tears down what the
    // first one set up.
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    GameManager::onDiamondsChanged = [] {
        if (GamePlayGui::Instance) GamePlayGui::Instance->UpdateDiamonds();
    };
    if (GameManager* economy = GameManager::Instance) SetText(totalMoney, NumberNotation::Text(economy->totalMoney));
    UpdateDiamonds();
    UpdateEmployeeTextStats();
}

void GamePlayGui::Start() {
    if (Instance != this) return;
    if (GameManager* economy = GameManager::Instance)
        SetText(employeeEarningPriceText, NumberNotation::Text(economy->currentEarningUpgradePrice));
    ShowLevels();
    IsUpdateAvailable();
}

void GamePlayGui::OnEnable() {
    // A handler id of 0 stands for not subscribed. Without this test a repeated enable would add a
    // second handler and overwrite the first id, which could then not be removed.
    if (Instance != this || _moneyHandler) return;
    _moneyHandler = EventManagerScript::OnMoneyUpdated.Add([this] { UpdateMoney(); });
}

void GamePlayGui::OnDisable() {
    if (!_moneyHandler) return;
    // The handler captures this screen, so it has to go when the screen is disabled; clearing the
    // id lets the next OnEnable subscribe again.
    EventManagerScript::OnMoneyUpdated.Remove(_moneyHandler);
    _moneyHandler = 0;
}

void GamePlayGui::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    GameManager::onDiamondsChanged = nullptr;
}

// ---- Counters ----

void GamePlayGui::UpdateMoney() {
    GameManager* economy = GameManager::Instance;
    if (!economy) return;
    // IsUpdateAvailable below reads the economy's total and not this copy, which is why a negative
    // amount is corrected in both.
    tempMoney = economy->totalMoney;
    // A negative total is never shown, and the economy goes on from zero.
    if (tempMoney.value < 0.0) {
        tempMoney = Money(0.0, MoneyPrefix::EMPTY);
        Money::UpdateToConvention(tempMoney);
        economy->totalMoney = Money(0.0, MoneyPrefix::EMPTY);
        Money::UpdateToConvention(economy->totalMoney);
    }
    SetText(totalMoney, NumberNotation::Text(tempMoney));
    IsUpdateAvailable();
}

void GamePlayGui::UpdateDiamonds() {
    if (GameManager* economy = GameManager::Instance) SetText(totalGems, Strings::Integer(economy->totalDiamonds));
}

void GamePlayGui::UpdateEmployeeTextStats() {
    GameManager* economy = GameManager::Instance;
    if (!economy) return;
    SetText(employeeCountPriceText,
            economy->isEmployeeCountMax ? MaxText() : NumberNotation::Text(economy->currentEmployeeCountPrice));
    SetText(employeeSpeedPriceText,
            economy->isSpeedMax ? MaxText() : NumberNotation::Text(economy->currentSpeedUpgradePrice));
    // The earning upgrade has no limit.
    SetText(employeeEarningPriceText, NumberNotation::Text(economy->currentEarningUpgradePrice));
}

void GamePlayGui::ShowLevels() {
    GameManager* economy = GameManager::Instance;
    if (!economy) return;
    SetText(employeeEarningLevelText, LevelPrefix() + std::to_string(economy->earningIndex));
    SetText(employeeSpeedLevelText, LevelPrefix() + std::to_string(economy->speedIndex));
    SetText(employeeCountLevelText, LevelPrefix() + std::to_string(economy->countIndex));
}

// A button takes presses while its price can be paid and its limit, if it has one, is not reached.
// This must run again after a change to the total, a price or a limit flag, as UpdateMoney and
// BuyUpgrade do.
void GamePlayGui::IsUpdateAvailable() {
    GameManager* economy = GameManager::Instance;
    if (!economy) return;
    const Money& money = economy->totalMoney;
    SetInteractable(employeeEarningButton, Money::CanMinus(money, economy->currentEarningUpgradePrice));
    SetInteractable(employeeCountButton,
                    Money::CanMinus(money, economy->currentEmployeeCountPrice) && !economy->isEmployeeCountMax);
    SetInteractable(employeeSpeedButton,
                    Money::CanMinus(money, economy->currentSpeedUpgradePrice) && !economy->isSpeedMax);
}

// ---- Upgrade presses ----

void GamePlayGui::UpdateEmployeeCount() {
    // Built on the first press and then kept; it holds member pointers and a literal, so no price
    // or level in it can go stale.
    static const Upgrade hiring{&GameManager::currentEmployeeCountPrice, &GameManager::countIndex,
                                &GameManager::isEmployeeCountMax,        "hire_upgrade_",
                                &GameManager::UpdateEmployeeCount,       &GamePlayGui::employeeCountButton,
                                &GamePlayGui::employeeCountPriceText,    &GamePlayGui::employeeCountLevelText};
    BuyUpgrade(hiring);
}

void GamePlayGui::UpdateEmployeeSpeed() {
    static const Upgrade speed{&GameManager::currentSpeedUpgradePrice,
                               &GameManager::speedIndex,
                               &GameManager::isSpeedMax,
                               "speed_upgrade_",
                               &GameManager::UpdateEmployeeSpeed,
                               &GamePlayGui::employeeSpeedButton,
                               &GamePlayGui::employeeSpeedPriceText,
                               &GamePlayGui::employeeSpeedLevelText};
    BuyUpgrade(speed);
}

void GamePlayGui::UpdateEmployeeEarning() {
    static const Upgrade earning{&GameManager::currentEarningUpgradePrice,
                                 &GameManager::earningIndex,
                                 nullptr,
                                 "earning_upgrade_",
                                 &GameManager::UpdateEmployeeEarning,
                                 &GamePlayGui::employeeEarningButton,
                                 &GamePlayGui::employeeEarningPriceText,
                                 &GamePlayGui::employeeEarningLevelText};
    BuyUpgrade(earning);
}

// Checks the price again instead of relying on the button's state, then logs, buys and redraws
// this upgrade's texts. With no economy or too little money it goes straight to the bounce.
void GamePlayGui::BuyUpgrade(const Upgrade& upgrade) {
    GameManager* economy = GameManager::Instance;
    if (economy && Money::CanMinus(economy->totalMoney, economy->*upgrade.price)) {
        // Every fifth level from the first is worth a placement: 1, 6, 11...
        int before = economy->*upgrade.level;
        // The level is read before the purchase, so the log names the level the press started
        // from. At 6, 5 % 5 is 0 and "speed_upgrade_6" is logged; at 7 the remainder is 1 and
        // nothing is. Level 0 gives -1 and is not logged either.
        if ((before - 1) % 5 == 0) UiAnalytics::LogUpgradePressed(upgrade.placement + std::to_string(before));
        (economy->*upgrade.buy)();
        // Read after the purchase, which may have just set the flag. The null test comes first
        // because a null member pointer cannot be applied to the economy.
        bool atLimit = upgrade.limit && economy->*upgrade.limit;
        SetText(this->*upgrade.priceText, atLimit ? MaxText() : NumberNotation::Text(economy->*upgrade.price));
        SetText(this->*upgrade.levelText, LevelPrefix() + std::to_string(economy->*upgrade.level));
        // An attempt at a limit only sets the flag and raises no money event; the button
        // should not wait for the next trip to stop taking presses.
        IsUpdateAvailable();
    }
    // A press that buys nothing still answers the finger.
    if (Button* button = this->*upgrade.button) ButtonPopUp(button->gameObject);
}

void GamePlayGui::ButtonPopUp(GameObject* go) {
    if (!go) return;
    Transform* t = &go->transform;
    // A press during a running bounce must not leave two tweens fighting over one scale. Resetting
    // the size before the reduced-motion return also leaves the button at normal size when no
    // animation follows.
    Tweens::Kill(t);
    t->localScale = Vector3(1, 1, 1);
    if (Accessibility::ReducedMotion()) return;
    // The shrink starts from the completion of the growth, so the two run in turn: 0.2 s up and
    // 0.15 s back.
    Tweens::Scale(t, Vector3(1.1f, 1.1f, 1.1f), 0.2f)->OnComplete([t] { Tweens::Scale(t, Vector3(1, 1, 1), 0.15f); });
}

}  // namespace strata
