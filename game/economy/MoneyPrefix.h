#pragma once
// The magnitude steps of Money, a factor of 1000 each. The names are also the texts shown after
// the mantissa (1.5K, 12.3aa). The prefix may rise past MAX; such a step has no name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace strata {

enum class MoneyPrefix : std::int32_t {
    EMPTY = 0,
    K,
    M,
    B,
    T,
    Q,
    aa,
    bb,
    cc,
    dd,
    ee,
    ff,
    gg,
    hh,
    ii,
    jj,
    kk,
    ll,
    mm,
    nn,
    oo,
    pp,
    qq,
    rr,
    ss,
    tt,
    uu,
    vv,
    ww,
    xx,
    yy,
    zz,
    aaa,
    bbb,
    ccc,
    ddd,
    eee,
    fff,
    ggg,
    hhh,
    iii,
    jjj,
    kkk,
    lll,
    mmm,
    nnn,
    ooo,
    ppp,
    qqq,
    rrr,
    sss,
    ttt,
    uuu,
    vvv,
    www,
    xxx,
    yyy,
    zzz,
    MAX,
};

inline constexpr std::int32_t kMoneyPrefixNameCount = 59;

// The member name, or for a step without one its number in decimal ("59").
std::string MoneyPrefixName(MoneyPrefix prefix);
// A member name (case-sensitive: "M" and "mm" are different steps) or a number in decimal.
std::optional<MoneyPrefix> MoneyPrefixFromName(std::string_view name);

// Reflection and the driver show the prefix by name. The saved money form writes the ordinal
// itself and does not go through these.
template <typename BasicJson>
void to_json(BasicJson& j, MoneyPrefix prefix) {
    j = MoneyPrefixName(prefix);
}

template <typename BasicJson>
void from_json(const BasicJson& j, MoneyPrefix& prefix) {
    std::optional<MoneyPrefix> read;
    if (j.is_string()) read = MoneyPrefixFromName(j.template get_ref<const std::string&>());
    else if (j.is_number_integer() && j.template get<std::int64_t>() >= INT32_MIN &&
             j.template get<std::int64_t>() <= INT32_MAX)
        read = static_cast<MoneyPrefix>(j.template get<std::int32_t>());
    if (!read) throw nlohmann::detail::type_error::create(302, "not a money prefix", &j);
    prefix = *read;
}

}  // namespace strata
