// Money as the store keeps it: {"value":<number>,"moneyPrefix":<ordinal>}. Whatever reads must
// write back to text that reads the same, and normalising must not crash on any amount.
#include "FuzzText.h"

#include "game/economy/Money.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    auto money = Money::FromJsonText(fuzz::Text(data, size));
    if (!money) return 0;
    std::string text = money->ToJsonText();
    auto again = Money::FromJsonText(text);
    fuzz::Require(again.has_value());
    if (std::isfinite(money->value))
        fuzz::Require(again->value == money->value && again->moneyPrefix == money->moneyPrefix);
    Money normal = *money;
    Money::UpdateToConvention(normal);
    (void)normal.ToString();
    (void)Money::CanMinus(*money, normal);
    return 0;
}
