#include "game/ui/NumberNotation.h"

#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace strata {

namespace {

// The last bad stored value that was logged, so a damaged key is told once, not every frame.
std::optional<std::int32_t> g_warned;

// Three significant digits: value × 10^exponent with value in [1, 10) (scientific) or in
// [1, 1000) (engineering, the exponent a multiple of three). Worked out from the mantissa and the
// prefix, so amounts beyond the double range of plain values never have to be formed.
std::string Exponential(const Money& money, bool engineering) {
    const bool negative = money.value < 0.0;
    double v = std::fabs(money.value);
    std::int64_t exponent = 3 * static_cast<std::int64_t>(money.moneyPrefix);
    // Round first, then place: 9.996 rounds to 10.0, which has one digit more (10.0e3, not 10.00e3).
    int digits = static_cast<int>(std::floor(std::log10(v)));
    const double unit = std::pow(10.0, digits - 2);
    v = std::round(v / unit) * unit;
    if (v >= std::pow(10.0, digits + 1)) ++digits;
    if (engineering && digits >= 3) {
        v /= 1000.0;
        digits -= 3;
        exponent += 3;
    }
    if (!engineering) {
        v /= std::pow(10.0, digits);
        exponent += digits;
        digits = 0;
    }
    return Strings::Fixed(negative ? -v : v, 2 - digits) + "e" + std::to_string(exponent);
}

}  // namespace

Notation NumberNotation::Current() {
    // Every amount on the screen asks: kept between changes of the store.
    static const StoredValue row(kKey);
    const std::int32_t stored = row.GetInt(0);
    if (stored >= 0 && stored <= 2) return static_cast<Notation>(stored);
    if (g_warned != stored) {
        g_warned = stored;
        Debug::LogWarning("Number notation " + std::to_string(stored) + " is none of 0, 1, 2; showing letters");
    }
    return Notation::Letters;
}

void NumberNotation::Set(Notation notation) { Prefs::SetInt(kKey, static_cast<std::int32_t>(notation)); }

Notation NumberNotation::Next(Notation notation) {
    switch (notation) {
        case Notation::Letters: return Notation::Scientific;
        case Notation::Scientific: return Notation::Engineering;
        case Notation::Engineering: break;
    }
    return Notation::Letters;
}

const char* NumberNotation::Name(Notation notation) {
    switch (notation) {
        case Notation::Letters: return "Letters";
        case Notation::Scientific: return "Scientific";
        case Notation::Engineering: return "Engineering";
    }
    return "Letters";
}

std::string NumberNotation::Text(const Money& money) { return Text(money, Current()); }

std::string NumberNotation::Text(const Money& money, Notation notation) {
    // Small amounts, amounts not in normal form and what is not a number read as the letters
    // text does: there is nothing to gain from an exponent there.
    const bool plain =
        money.moneyPrefix <= MoneyPrefix::EMPTY || !std::isfinite(money.value) || std::fabs(money.value) < 1.0;
    if (notation == Notation::Letters || plain) return Strings::Group(money.ToString(Strings::DecimalSeparator()));
    return Exponential(money, notation == Notation::Engineering);
}

}  // namespace strata
