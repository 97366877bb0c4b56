/*
 * Turns a magnitude step into text and back through one table, with decimal numbers for steps
 * outside it, so each text written reads back as the same step.
 */
#include "game/economy/MoneyPrefix.h"

#include <array>
#include <charconv>

namespace strata {

namespace {

// The position is the enum's ordinal (K at 1, MAX at 58), so both must keep the same order.
constexpr std::array<std::string_view, kMoneyPrefixNameCount> kNames{{
    "EMPTY", "K",   "M",   "B",   "T",   "Q",   "aa",  "bb",  "cc",  "dd",  "ee",  "ff",  "gg",  "hh",  "ii",
    "jj",    "kk",  "ll",  "mm",  "nn",  "oo",  "pp",  "qq",  "rr",  "ss",  "tt",  "uu",  "vv",  "ww",  "xx",
    "yy",    "zz",  "aaa", "bbb", "ccc", "ddd", "eee", "fff", "ggg", "hhh", "iii", "jjj", "kkk", "lll", "mmm",
    "nnn",   "ooo", "ppp", "qqq", "rrr", "sss", "ttt", "uuu", "vvv", "www", "xxx", "yyy", "zzz", "MAX",
}};

}  // namespace

std::string MoneyPrefixName(MoneyPrefix prefix) {
    auto index = static_cast<std::int32_t>(prefix);
    if (index >= 0 && index < kMoneyPrefixNameCount) return std::string(kNames[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

std::optional<MoneyPrefix> MoneyPrefixFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MoneyPrefix>(i);
    std::int32_t number = 0;
    auto result = std::from_chars(name.data(), name.data() + name.size(), number);
    // Parsing stops at the first non-digit: "12x" yields 12 but ends early and is refused, as is a
    // number past 32 bits.
    if (name.empty() || result.ec != std::errc{} || result.ptr != name.data() + name.size()) return std::nullopt;
    return static_cast<MoneyPrefix>(number);
}

}  // namespace strata
