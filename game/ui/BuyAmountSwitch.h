#pragma once
// The x1 / x10 / Max switch of the upgrade bar. At x1 a press of an upgrade button is the plain
// upgrade press of the gameplay screen. At x10 and Max the price pill shows what the next ten (or
// as many as the money pays for) cost together, and a press buys them one after another through
// the same upgrade press, but only once the whole lot is known to be affordable: a press never
// ends half paid.
#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "game/economy/Money.h"

#include <string>

namespace strata {

class GameManager;
class Text;

enum class BuyAmount { One, Ten, Max };
enum class UpgradeKind { Earning, Speed, Hiring };

class BuyAmountSwitch : public Component {
public:
    inline static BuyAmountSwitch* Instance = nullptr;

    // Max stops here, so a huge fortune cannot make one press (or one frame's price) endless.
    static constexpr int kMaxAtOnce = 500;

    BuyAmount mode = BuyAmount::One;
    Text* label = nullptr;  // "x1", "x10", "Max"

    // What a press would buy now: how many purchases and what they cost together. `count` 0:
    // nothing (at the limit, or Max without money for one). At x10 the count may stay below ten
    // only where the upgrade's limit comes first.
    struct Plan {
        int count = 0;
        Money total{0.0};
    };
    static Plan PlanFor(const GameManager& economy, UpgradeKind kind, BuyAmount amount);

    // The switch's own press: x1, then x10, then Max, then x1 again.
    void Cycle();
    // The upgrade buttons' presses.
    void BuyEarning();
    void BuySpeed();
    void BuyHiring();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static const char* Label(BuyAmount amount);
    static void Reflect();

private:
    void Buy(UpgradeKind kind);
    // The price pills, level texts and buttons for x10 and Max; at x1 the screen's own.
    void Show();

    BuyAmount _shownMode = BuyAmount::One;
    int _shownNotation = -1;
    std::string _shownLanguage;
    Money _shownMoney{-1.0};
    Money _shownPrices[3];
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::BuyAmount, "One", "Ten", "Max");
