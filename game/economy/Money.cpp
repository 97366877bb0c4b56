#include "game/economy/Money.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Debug.h"
#include "engine/text/Culture.h"

namespace strata {

Money::Money(double value) : value(value) { UpdateToConvention(*this); }

Money::Money(double value, MoneyPrefix prefix) : value(value), moneyPrefix(prefix) { UpdateToConvention(*this); }

// The sum enters the constructor with prefix EMPTY and is folded there: 900 plus 200 gives 1100,
// stored as 1.1 with K.
Money Money::Add(const Money& a, const Money& b) { return Money(Purge(a) + Purge(b)); }
Money Money::Minus(const Money& a, const Money& b) { return Money(Purge(a) - Purge(b)); }
Money Money::Multiply(const Money& a, double factor) { return Money(Purge(a) * factor); }
Money Money::Multiply(const Money& a, const Money& b) { return Money(Purge(a) * Purge(b)); }
Money Money::Division(const Money& a, double divisor) { return Money(Purge(a) / divisor); }
Money Money::digit_Add(const Money& a, double amount) { return Money(Purge(a) + amount); }

namespace {

// The largest prefix at which no amount in normal form, [1, 1000), can pass the largest double.
constexpr std::int32_t kNoOverflowPrefix = 101;

bool InNormalForm(const Money& m) {
    const auto prefix = static_cast<std::int32_t>(m.moneyPrefix);
    return m.value >= 1.0 && m.value < 1000.0 && prefix >= 0 && prefix <= kNoOverflowPrefix;
}

// How two amounts in normal form compare as plain values (Purge), decided from their prefixes and
// values without forming the plain values: -1 (a below b), +1 (a above b), 0 when they are too
// close to call. Each of the k steps of Purge rounds once, by at most 2^-53 of its result, so a
// plain value lies within a factor (1 +- 2^-53)^k of value * 1000^k. Two prefixes apart the amounts
// differ by a factor of at least 1000; nearer, their values (the one a prefix up times 1000) are
// called only when they differ by (k + 1) * 2^-48, sixteen times what all those roundings and
// this test's own can close.
int ComparePlain(const Money& a, const Money& b) {
    const auto pa = static_cast<std::int32_t>(a.moneyPrefix);
    const auto pb = static_cast<std::int32_t>(b.moneyPrefix);
    if (pa >= pb + 2) return 1;
    if (pb >= pa + 2) return -1;
    const double x = pa > pb ? a.value * 1000.0 : a.value;
    const double y = pb > pa ? b.value * 1000.0 : b.value;
    const double margin = static_cast<double>(std::max(pa, pb) + 1) * 0x1p-48;
    if (y - x > x * margin) return -1;
    if (x - y > y * margin) return 1;
    return 0;
}

}  // namespace

// Comparisons come on every price check of the interface; at large amounts the plain values take
// a hundred multiplications each, so amounts in normal form are compared by prefix and value
// first. The answer is the plain values' own, and close calls still ask them.
bool Money::Less(const Money& a, const Money& b) {
    if (InNormalForm(a) && InNormalForm(b))
        if (const int order = ComparePlain(a, b)) return order < 0;
    return Purge(a) < Purge(b);
}

// The prefix outranks the mantissa: 2K covers 500 although 2 is less than 500, because K is above
// EMPTY. Mantissas are compared only when the prefixes are equal.
bool Money::CanMinus(const Money& m1, const Money& m2) {
    if (m1.value < 0) return false;
    if (m1.moneyPrefix < m2.moneyPrefix) return false;
    if (m1.moneyPrefix > m2.moneyPrefix) return true;
    return m1.value >= m2.value;
}

double Money::Purge(const Money& m) {
    double plain = m.value;
    auto steps = static_cast<std::int32_t>(m.moneyPrefix);
    // Once the value is 0, infinite or NaN more steps change nothing; stopping there keeps a
    // damaged prefix of two billion from costing two billion multiplications. The test comes once
    // every eight steps: a finite amount that is not 0 stays so or turns infinite, and an
    // infinity stays one, so the product is the same as with a test at every step.
    std::int32_t i = 0;
    for (; steps - i >= 8 && plain != 0.0 && std::isfinite(plain); i += 8)
        plain = plain * 1000.0 * 1000.0 * 1000.0 * 1000.0 * 1000.0 * 1000.0 * 1000.0 * 1000.0;
    for (; i < steps && plain != 0.0 && std::isfinite(plain); ++i) plain *= 1000.0;
    return plain;
}

std::int32_t Money::ToInt() const {
    double plain = Purge(*this);
    // NaN fails both comparisons below and would reach the cast, which is undefined for it. The
    // limits are tested first for the same reason, as an out-of-range double has no defined
    // conversion.
    if (std::isnan(plain)) return 0;
    if (plain >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (plain <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(plain);
}

std::string Money::ToString() const { return ToString(Culture::DecimalSeparator()); }

std::string Money::ToString(const std::string& decimalSeparator) const {
    if (moneyPrefix == MoneyPrefix::EMPTY) return NumberText::FormatFixed(value, 0, decimalSeparator);
    return NumberText::FormatFixed(value, 1, decimalSeparator) + MoneyPrefixName(moneyPrefix);
}

namespace {

// The largest amount there is: the largest double in normal form, whose plain value is finite.
struct Largest {
    double value;
    std::int32_t prefix;
};

const Largest& LargestAmount() {
    static const Largest largest = [] {
        double v = std::numeric_limits<double>::max();
        std::int32_t p = 0;
        while (v >= 1000.0) {
            v /= 1000.0;
            ++p;
        }
        auto plain = [&] {
            double x = v;
            for (std::int32_t i = 0; i < p; ++i) x *= 1000.0;
            return x;
        };
        while (!std::isfinite(plain())) v = std::nextafter(v, 0.0);
        return Largest{v, p};
    }();
    return largest;
}

void WarnHeldAtTheTop() {
    static bool warned = false;
    if (!warned) Debug::LogWarning("Money: an amount beyond the largest number is held at the largest amount");
    warned = true;
}

}  // namespace

void Money::UpdateToConvention(Money& m) {
    // A result beyond the largest double is held at the largest amount there is, so it can be
    // shown, compared, spent and saved like any other (an infinity would be saved as null and
    // come back as nothing).
    if (std::isinf(m.value)) {
        WarnHeldAtTheTop();
        if (m.value < 0.0) {
            m.value = -std::numeric_limits<double>::max();
            m.moneyPrefix = MoneyPrefix::EMPTY;
            return;
        }
        m.value = LargestAmount().value;
        m.moneyPrefix = static_cast<MoneyPrefix>(LargestAmount().prefix);
        return;
    }
    auto prefix = static_cast<std::int32_t>(m.moneyPrefix);
    constexpr std::int32_t kTopPrefix = std::numeric_limits<std::int32_t>::max();
    while (m.value >= 1000.0 && prefix < kTopPrefix) {
        m.value /= 1000.0;
        ++prefix;
    }
    while (m.value > 0.0 && m.value < 1.0 && prefix > 0) {
        m.value *= 1000.0;
        --prefix;
    }
    // A product that keeps its prefix can pass the top without ever being infinite.
    if (prefix >= LargestAmount().prefix && (prefix > LargestAmount().prefix || m.value > LargestAmount().value)) {
        WarnHeldAtTheTop();
        m.value = LargestAmount().value;
        prefix = LargestAmount().prefix;
    }
    m.moneyPrefix = static_cast<MoneyPrefix>(prefix);
}

void Money::ResetMoney() {
    value = 0.0;
    moneyPrefix = MoneyPrefix::EMPTY;
}

std::string Money::ToJsonText() const {
    // The ordered type keeps insertion order; the default json type would sort moneyPrefix ahead
    // of value.
    nlohmann::ordered_json j;
    to_json(j, *this);
    return j.dump();
}

std::optional<Money> Money::FromJsonText(std::string_view text) {
    // The last argument turns parse exceptions off, so bad text arrives as a discarded value.
    auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        Debug::LogWarning("Money text is not JSON, amount ignored: " + std::string(text.substr(0, 80)));
        return std::nullopt;
    }
    auto money = FromJson(j);
    if (!money) Debug::LogWarning("Money text is not an amount, ignored: " + std::string(text.substr(0, 80)));
    return money;
}

Money operator+(const Money& a, const Money& b) { return Money::Add(a, b); }
Money operator-(const Money& a, const Money& b) { return Money::Minus(a, b); }
Money operator*(const Money& a, float f) { return Money(a.value * static_cast<double>(f), a.moneyPrefix); }
bool operator>(const Money& a, const Money& b) { return Money::Less(b, a); }
bool operator<(const Money& a, const Money& b) { return Money::Less(a, b); }

}  // namespace strata
