#include "game/ui/BuyAmountSwitch.h"

#include "engine/reflect/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GameManager.h"
#include "game/economy/Preferences.h"
#include "game/mine/WorkerManager.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/NumberNotation.h"

#include <string>

namespace strata {

namespace {

const Phrase kMaxLabel{"buy.max", "Max"};

// The state that one purchase of an upgrade changes and the next price depends on, stepped as
// the economy steps it (same operations, same order, same precision).
struct Step {
    Money earning;
    Money price;
    int level;
    float divisor;
    float speed;
    int hired;
};

Money NextPrice(int seconds, float divisor, int level, const Money& earning) {
    const float factor = static_cast<float>(seconds) / divisor;
    Money price = Money::Multiply(Money::Multiply(earning, static_cast<double>(level)), static_cast<double>(factor));
    return Money::Add(price, Money());
}

// Whether the economy would sell one more, and if so the state after it.
bool Advance(const GameManager& gm, UpgradeKind kind, Step& s) {
    const Preferences& prefs = Preferences::Instance();
    switch (kind) {
        case UpgradeKind::Earning:
            if (s.divisor > gm.minimumFactor) s.divisor -= gm.decreaseFactor;
            s.price = NextPrice(prefs.upgrade_time_seconds_profit, s.divisor, s.level, s.earning);
            s.earning = s.earning + gm.additionAmountOnUpgrade;
            ++s.level;
            return true;
        case UpgradeKind::Speed:
            if (s.speed >= gm.employeeMaxSpeed) return false;
            s.speed += gm.employeeSpeedUpgradeValue;
            s.price = NextPrice(prefs.upgrade_time_seconds_speed, s.divisor, s.level, s.earning);
            ++s.level;
            if (s.divisor > gm.minimumFactor) s.divisor -= gm.decreaseFactor;
            return true;
        case UpgradeKind::Hiring: {
            const WorkerManager* workers = WorkerManager::Instance;
            if (!workers || s.hired >= workers->maxEmployeesToUnlock) return false;
            s.price = NextPrice(prefs.upgrade_time_seconds_hiring, s.divisor, s.level, s.earning);
            ++s.level;
            if (s.divisor > gm.minimumFactor) s.divisor -= gm.decreaseFactor;
            ++s.hired;
            return true;
        }
    }
    return false;
}

Step FirstStep(const GameManager& gm, UpgradeKind kind) {
    switch (kind) {
        case UpgradeKind::Earning:
            return {gm.currentEarningAmount, gm.currentEarningUpgradePrice,
                    gm.earningIndex,         gm.timeToUpdateEarningFactor,
                    gm.employeeSpeed(),      gm.totalEmployeesUnlocked()};
        case UpgradeKind::Speed:
            return {gm.currentEarningAmount,    gm.currentSpeedUpgradePrice, gm.speedIndex,
                    gm.timeToUpdateSpeedFactor, gm.employeeSpeed(),          gm.totalEmployeesUnlocked()};
        case UpgradeKind::Hiring: break;
    }
    return {gm.currentEarningAmount,    gm.currentEmployeeCountPrice, gm.countIndex,
            gm.timeToUpdateCountFactor, gm.employeeSpeed(),           gm.totalEmployeesUnlocked()};
}

bool AtLimit(const GameManager& gm, UpgradeKind kind) {
    if (kind == UpgradeKind::Speed) return gm.isSpeedMax;
    if (kind == UpgradeKind::Hiring) return gm.isEmployeeCountMax;
    return false;
}

struct Parts {
    Button* GamePlayGui::*button;
    Text* GamePlayGui::*price;
    Text* GamePlayGui::*level;
    int GameManager::*index;
};

Parts PartsOf(UpgradeKind kind) {
    switch (kind) {
        case UpgradeKind::Earning:
            return {&GamePlayGui::employeeEarningButton, &GamePlayGui::employeeEarningPriceText,
                    &GamePlayGui::employeeEarningLevelText, &GameManager::earningIndex};
        case UpgradeKind::Speed:
            return {&GamePlayGui::employeeSpeedButton, &GamePlayGui::employeeSpeedPriceText,
                    &GamePlayGui::employeeSpeedLevelText, &GameManager::speedIndex};
        case UpgradeKind::Hiring: break;
    }
    return {&GamePlayGui::employeeCountButton, &GamePlayGui::employeeCountPriceText,
            &GamePlayGui::employeeCountLevelText, &GameManager::countIndex};
}

bool Same(const Money& a, const Money& b) { return a.value == b.value && a.moneyPrefix == b.moneyPrefix; }

}  // namespace

BuyAmountSwitch::Plan BuyAmountSwitch::PlanFor(const GameManager& gm, UpgradeKind kind, BuyAmount amount) {
    Plan plan;
    if (AtLimit(gm, kind)) return plan;
    const int wanted = amount == BuyAmount::One ? 1 : amount == BuyAmount::Ten ? 10 : kMaxAtOnce;
    Step s = FirstStep(gm, kind);
    while (plan.count < wanted) {
        const Money price = s.price;
        const Money total = plan.count == 0 ? price : plan.total + price;
        // Max takes only what the money pays for; x1 and x10 show their whole price either way.
        if (amount == BuyAmount::Max && !Money::CanMinus(gm.totalMoney, total)) break;
        Step next = s;
        if (!Advance(gm, kind, next)) {
            // The speed upgrade's last sale is found only when the next attempt meets the limit;
            // before that the economy still sells one, so the plan does too.
            break;
        }
        plan.total = total;
        ++plan.count;
        s = next;
    }
    return plan;
}

void BuyAmountSwitch::Cycle() {
    mode = mode == BuyAmount::One ? BuyAmount::Ten : mode == BuyAmount::Ten ? BuyAmount::Max : BuyAmount::One;
    Show();
}

void BuyAmountSwitch::BuyEarning() { Buy(UpgradeKind::Earning); }
void BuyAmountSwitch::BuySpeed() { Buy(UpgradeKind::Speed); }
void BuyAmountSwitch::BuyHiring() { Buy(UpgradeKind::Hiring); }

void BuyAmountSwitch::Buy(UpgradeKind kind) {
    GamePlayGui* screen = GamePlayGui::Instance;
    if (!screen) return;
    void (GamePlayGui::*press)() = kind == UpgradeKind::Earning ? &GamePlayGui::UpdateEmployeeEarning
                                   : kind == UpgradeKind::Speed ? &GamePlayGui::UpdateEmployeeSpeed
                                                                : &GamePlayGui::UpdateEmployeeCount;
    GameManager* gm = GameManager::Instance;
    if (mode == BuyAmount::One || !gm) {
        (screen->*press)();
        return;
    }
    // Check the whole lot first; only then buy, one ordinary press after another.
    const Plan plan = PlanFor(*gm, kind, mode);
    if (plan.count == 0) {
        // Nothing to buy: the plain press meets the limit (and sets its flag) or only bounces.
        (screen->*press)();
    } else if (!Money::CanMinus(gm->totalMoney, plan.total)) {
        // Not all of them can be paid: nothing is bought, the button only answers the finger.
        if (Button* button = screen->*PartsOf(kind).button) screen->ButtonPopUp(button->gameObject);
    } else {
        for (int i = 0; i < plan.count; ++i) (screen->*press)();
    }
    Show();
}

void BuyAmountSwitch::Awake() {
    if (!Instance) Instance = this;
}

void BuyAmountSwitch::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuyAmountSwitch::LateUpdate() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const int notation = static_cast<int>(NumberNotation::Current());
    const bool changed = mode != _shownMode || notation != _shownNotation || Strings::Language() != _shownLanguage ||
                         !Same(gm->totalMoney, _shownMoney) || !Same(gm->currentEarningUpgradePrice, _shownPrices[0]) ||
                         !Same(gm->currentSpeedUpgradePrice, _shownPrices[1]) ||
                         !Same(gm->currentEmployeeCountPrice, _shownPrices[2]);
    if (changed) Show();
}

void BuyAmountSwitch::Show() {
    if (label) label->text = mode == BuyAmount::Max ? Strings::Get(kMaxLabel) : Label(mode);
    GamePlayGui* screen = GamePlayGui::Instance;
    GameManager* gm = GameManager::Instance;
    if (!screen || !gm) return;
    const bool modeChanged = mode != _shownMode;
    // A new language writes amounts and levels in its own way, as a new notation does.
    const bool notationChanged =
        static_cast<int>(NumberNotation::Current()) != _shownNotation || Strings::Language() != _shownLanguage;
    _shownLanguage = Strings::Language();
    _shownMode = mode;
    _shownNotation = static_cast<int>(NumberNotation::Current());
    _shownMoney = gm->totalMoney;
    _shownPrices[0] = gm->currentEarningUpgradePrice;
    _shownPrices[1] = gm->currentSpeedUpgradePrice;
    _shownPrices[2] = gm->currentEmployeeCountPrice;
    // The notation changed (in the settings, or by an outside edit of the store): every amount of
    // the HUD is drawn again in it.
    if (notationChanged) screen->UpdateMoney();
    if (mode == BuyAmount::One) {
        // Back to the screen's own texts and button states.
        if (modeChanged || notationChanged) {
            screen->UpdateEmployeeTextStats();
            for (UpgradeKind kind : {UpgradeKind::Earning, UpgradeKind::Speed, UpgradeKind::Hiring}) {
                const Parts parts = PartsOf(kind);
                if (Text* level = screen->*parts.level)
                    level->text = GamePlayGui::LevelPrefix() + std::to_string(gm->*parts.index);
            }
            screen->IsUpdateAvailable();
        }
        return;
    }
    for (UpgradeKind kind : {UpgradeKind::Earning, UpgradeKind::Speed, UpgradeKind::Hiring}) {
        const Parts parts = PartsOf(kind);
        const Plan plan = PlanFor(*gm, kind, mode);
        const std::string level = GamePlayGui::LevelPrefix() + std::to_string(gm->*parts.index);
        if (Text* text = screen->*parts.level)
            text->text = plan.count > 0 ? level + " +" + std::to_string(plan.count) : level;
        if (Text* text = screen->*parts.price) {
            // At its limit, or where the economy would refuse the next one (the speed upgrade
            // finds its limit only when asked once more): nothing more to buy.
            Step next = FirstStep(*gm, kind);
            if (AtLimit(*gm, kind) || !Advance(*gm, kind, next)) text->text = GamePlayGui::MaxText();
            else if (plan.count > 0) text->text = NumberNotation::Text(plan.total);
            // Max with too little for one: the price of that one, as at x1.
            else text->text = NumberNotation::Text(FirstStep(*gm, kind).price);
        }
        if (Button* button = screen->*parts.button)
            button->interactable = plan.count > 0 && !AtLimit(*gm, kind) && Money::CanMinus(gm->totalMoney, plan.total);
    }
}

const char* BuyAmountSwitch::Label(BuyAmount amount) {
    switch (amount) {
        case BuyAmount::One: return "x1";
        case BuyAmount::Ten: return "x10";
        case BuyAmount::Max: return kMaxLabel.english;
    }
    return "x1";
}

void BuyAmountSwitch::Reflect() {
    Registrar<BuyAmountSwitch>("BuyAmountSwitch")
        .Field("mode", &BuyAmountSwitch::mode)
        .Field("label", &BuyAmountSwitch::label)
        .Operation("Cycle", &BuyAmountSwitch::Cycle)
        .Operation("BuyEarning", &BuyAmountSwitch::BuyEarning)
        .Operation("BuySpeed", &BuyAmountSwitch::BuySpeed)
        .Operation("BuyHiring", &BuyAmountSwitch::BuyHiring);
}

}  // namespace strata
