#pragma once
// Every amount of in-game money: a double mantissa and a magnitude step of 1000, so that totals
// can grow without bound. Arithmetic works on plain values and hands back normalised results.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/economy/MoneyPrefix.h"

namespace strata {

class Money {
public:
    double value = 0.0;
    MoneyPrefix moneyPrefix = MoneyPrefix::EMPTY;

    Money() = default;
    explicit Money(double value);
    Money(double value, MoneyPrefix prefix);

    static Money Add(const Money& a, const Money& b);
    static Money Minus(const Money& a, const Money& b);
    static Money Multiply(const Money& a, double factor);
    static Money Multiply(const Money& a, const Money& b);
    static Money Division(const Money& a, double divisor);
    static Money digit_Add(const Money& a, double amount);

    static bool Less(const Money& a, const Money& b);
    // Whether m2 can be paid out of m1, decided on prefixes first; exact for normalised values.
    static bool CanMinus(const Money& m1, const Money& m2);

    // The plain value: value times 1000 once per prefix step.
    static double Purge(const Money& m);
    double Purge() const { return Purge(*this); }
    double ToDouble() const { return Purge(*this); }
    // Truncated toward zero and held at the 32-bit limits; NaN gives 0.
    std::int32_t ToInt() const;
    // "0" pattern for EMPTY, "0.0" plus the prefix name otherwise, with the culture's separator.
    std::string ToString() const;
    // The same text with another decimal separator (the player's language's, on screen).
    std::string ToString(const std::string& decimalSeparator) const;

    // Mantissa into [1, 1000) with the matching prefix for amounts of 1000 and more; plain value
    // with EMPTY below 1000. Zero, negative, NaN and infinite mantissas are left as they are.
    static void UpdateToConvention(Money& m);
    void ResetMoney();

    // {"value":<number>,"moneyPrefix":<ordinal>}, in that order.
    std::string ToJsonText() const;
    // Reads the saved form as stored, without normalising. Bad text logs a warning and gives nullopt.
    static std::optional<Money> FromJsonText(std::string_view text);
    // Same rules on a parsed value; no log.
    template <typename BasicJson>
    static std::optional<Money> FromJson(const BasicJson& j);
};

Money operator+(const Money& a, const Money& b);
Money operator-(const Money& a, const Money& b);
// Keeps a's prefix: mantissa times f, then normalised. No plain value is formed.
Money operator*(const Money& a, float f);
bool operator>(const Money& a, const Money& b);
bool operator<(const Money& a, const Money& b);

template <typename BasicJson>
std::optional<Money> Money::FromJson(const BasicJson& j) {
    if (!j.is_object()) return std::nullopt;
    auto value = j.find("value");
    auto prefix = j.find("moneyPrefix");
    if (value == j.end() || prefix == j.end() || !value->is_number() || !prefix->is_number()) return std::nullopt;
    // The ordinal may come as 3 or 3.0; anything fractional, negative or past 32 bits is damage.
    double ordinal = prefix->template get<double>();
    if (!(ordinal >= 0.0 && ordinal <= 2147483647.0) ||
        ordinal != static_cast<double>(static_cast<std::int64_t>(ordinal)))
        return std::nullopt;
    Money m;
    m.value = value->template get<double>();
    m.moneyPrefix = static_cast<MoneyPrefix>(static_cast<std::int32_t>(ordinal));
    return m;
}

// For reflection and the automation driver: the saved form as a JSON value.
template <typename BasicJson>
void to_json(BasicJson& j, const Money& m) {
    j = BasicJson::object();
    j["value"] = m.value;
    j["moneyPrefix"] = static_cast<std::int32_t>(m.moneyPrefix);
}

template <typename BasicJson>
void from_json(const BasicJson& j, Money& m) {
    auto read = Money::FromJson(j);
    if (!read) throw nlohmann::detail::type_error::create(302, "not a money amount", &j);
    m = *read;
}

}  // namespace strata
