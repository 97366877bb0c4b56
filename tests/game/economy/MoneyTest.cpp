/*
 * Checks the arithmetic, comparison and text of an amount held as a value and a prefix, where one
 * prefix step is worth a factor of 1000. The constructor scales positive amounts so that the value
 * lies below 1000 and, where a lower prefix exists, not below 1; arithmetic brings its results
 * back to that form. Raw bypasses this to build unnormalised amounts, ExpectHeld checks the stored
 * pair, and PlainStepByStep gives an independent plain value by which Purge and the comparisons
 * are judged.
 */
#include "game/economy/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/text/Culture.h"

namespace strata {
namespace {

using P = MoneyPrefix;

// An amount exactly as stored, without normalising.
Money Raw(double value, MoneyPrefix prefix = MoneyPrefix::EMPTY) {
    // The fields are assigned after default construction because Money(value, prefix) would
    // normalise: Raw(2000.0) stays 2000 with EMPTY, while Money(2000.0) becomes 2 K.
    Money m;
    m.value = value;
    m.moneyPrefix = prefix;
    return m;
}

// The value may be off by up to four units in the last place, since scaling by 1000 rounds; the
// prefix must match exactly.
void ExpectHeld(const Money& m, double value, MoneyPrefix prefix) {
    EXPECT_DOUBLE_EQ(m.value, value);
    EXPECT_EQ(m.moneyPrefix, prefix);
}

struct Held {
    const char* name;
    Money money;
    double value;
    MoneyPrefix prefix;
    const char* text;
};

// Built amounts: how they are held after normalising and how they read on screen.
TEST(MoneyTest, NormalFormAndText) {
    // Normalising looks at the stored value, not at the rounded text. 999960 is divided once to
    // 999.96 K and stops there, being below 1000, yet at one decimal it reads 1000.0K. Going down,
    // 0.0002 M becomes 0.2 K and then 200. EMPTY amounts show no decimals, and other prefixes show
    // one.
    const Held cases[] = {
        {"zero", Money(0.0), 0.0, P::EMPTY, "0"},
        {"999.4 rounds down", Money(999.4), 999.4, P::EMPTY, "999"},
        {"999.5 text rounds, prefix stays", Money(999.5), 999.5, P::EMPTY, "1000"},
        {"1500", Money(1500.0), 1.5, P::K, "1.5K"},
        {"1 234 567", Money(1234567.0), 1.234567, P::M, "1.2M"},
        {"999 960", Money(999960.0), 999.96, P::K, "1000.0K"},
        {"12.34 aa", Money(12.34, P::aa), 12.34, P::aa, "12.3aa"},
        {"1 MAX", Money(1.0, P::MAX), 1.0, P::MAX, "1.0MAX"},
        {"1000 is 1 K", Money(1000.0), 1.0, P::K, "1.0K"},
        {"999.999 stays EMPTY", Money(999.999), 999.999, P::EMPTY, "1000"},
        {"0.5 rounds half up", Money(0.5), 0.5, P::EMPTY, "1"},
        {"0.4", Money(0.4), 0.4, P::EMPTY, "0"},
        {"2.5 rounds away from even", Money(2.5), 2.5, P::EMPTY, "3"},
        {"0.2 K comes down", Money(0.2, P::K), 200.0, P::EMPTY, "200"},
        {"0.0002 M comes down", Money(0.0002, P::M), 200.0, P::EMPTY, "200"},
        {"1000 K goes up", Money(1000.0, P::K), 1.0, P::M, "1.0M"},
        {"exact half at one decimal", Money(1.25, P::K), 1.25, P::K, "1.3K"},
        {"negative plain value", Money(-2000.0), -2000.0, P::EMPTY, "-2000"},
        {"negative keeps its prefix", Money(-5.0, P::K), -5.0, P::K, "-5.0K"},
        {"negative half rounds away", Money(-2.5), -2.5, P::EMPTY, "-3"},
        {"negative rounding to zero has no sign", Money(-0.4), -0.4, P::EMPTY, "0"},
        {"past MAX has no name", Money(5.0, static_cast<P>(59)), 5.0, static_cast<P>(59), "5.059"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectHeld(c.money, c.value, c.prefix);
        // Past MAX the ordinal itself follows the number, so 5.0 with prefix 59 reads 5.059.
        // Halves round away from zero, and -0.4 loses its sign once it rounds to 0.
        EXPECT_EQ(c.money.ToString(), c.text);
    }
}

TEST(MoneyTest, LargestDoubleReachesPrefix102) {
    // The largest double is about 1.79769e308 and 1000^102 is 1e306, which leaves 179.769.
    Money m(std::numeric_limits<double>::max());
    EXPECT_NEAR(m.value, 179.769, 0.001);
    EXPECT_EQ(m.moneyPrefix, static_cast<P>(102));
    EXPECT_EQ(m.ToString(), "179.8102");
}

TEST(MoneyTest, DefaultIsZeroEmpty) {
    Money m;
    ExpectHeld(m, 0.0, P::EMPTY);
    m = Money(3.0, P::T);
    m.ResetMoney();
    ExpectHeld(m, 0.0, P::EMPTY);
}

TEST(MoneyTest, ArithmeticLeavesOperandsUnchanged) {
    Money a(1.5, P::K);
    Money b(600.0);
    ExpectHeld(a + b, 2.1, P::K);
    ExpectHeld(Money::Add(a, b), 2.1, P::K);

    Money small(1.0, P::K);
    Money big(3.0, P::K);
    ExpectHeld(small - big, -2000.0, P::EMPTY);
    EXPECT_EQ((small - big).ToString(), "-2000");

    Money billions(5.0, P::B);
    Money thousands(300.0, P::K);
    Money left = Money::Minus(billions, thousands);
    // 5000000000 - 300000 is 4999700000, or 4.9997 B; the text rounds it to 5.0B although it is
    // worth less than 5 B.
    ExpectHeld(left, 4.9997, P::B);
    EXPECT_EQ(left.ToString(), "5.0B");
    ExpectHeld(billions, 5.0, P::B);
    ExpectHeld(thousands, 300.0, P::K);
}

TEST(MoneyTest, MultiplyDivideAndDigitAdd) {
    Money a(2.0, P::K);
    // 2000 * 1500 is 3000000, so the result climbs one prefix to 3 M; 2000 / 4 below drops one and
    // is held as 500 with EMPTY.
    ExpectHeld(Money::Multiply(a, 1500.0), 3.0, P::M);
    ExpectHeld(Money::Multiply(a, Money(3.0, P::K)), 6.0, P::M);
    ExpectHeld(Money::Division(a, 4.0), 500.0, P::EMPTY);
    ExpectHeld(Money::digit_Add(a, 999.0), 2.999, P::K);
    // A plain result below 1 is held with EMPTY.
    ExpectHeld(Money::Division(Money(1.0), 4.0), 0.25, P::EMPTY);
}

TEST(MoneyTest, FloatTimesKeepsThePrefixBeforeNormalising) {
    Money a(1.5, P::K);
    // The factor acts on the value under the old prefix: 1.5 K times 1000 is 1500 K, which
    // normalises to 1.5 M, and 1.5 K times 0.5 is 0.75 K, which comes down to 750.
    ExpectHeld(a * 1000.0f, 1.5, P::M);
    ExpectHeld(a * 0.5f, 750.0, P::EMPTY);
    // The float is widened as it is: 0.1f is not 0.1.
    EXPECT_EQ((Money(10.0) * 0.1f).value, 10.0 * static_cast<double>(0.1f));
}

TEST(MoneyTest, Comparisons) {
    Money k(1.0, P::K);
    Money plain(999.0);
    EXPECT_TRUE(k > plain);
    EXPECT_FALSE(plain > k);
    EXPECT_TRUE(plain < k);
    EXPECT_TRUE(Money::Less(plain, k));
    // Compared on plain values, so an unnormalised amount compares by what it is worth.
    EXPECT_TRUE(Raw(2000.0) > k);
    EXPECT_FALSE(Money(5.0) < Money(5.0));
}

// The plain value by its definition: times 1000 once per prefix step, each product rounded.
double PlainStepByStep(const Money& m) {
    // Rounding after each step matters here: multiplying once by a ready-made power of 1000 can
    // differ in the last bit.
    double plain = m.value;
    // Infinity and zero end the loop early, since further factors of 1000 cannot change them.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(m.moneyPrefix) && std::isfinite(plain) && plain != 0.0; ++i)
        plain *= 1000.0;
    return plain;
}

// Comparisons decided from prefixes and values must give the plain values' answer wherever the
// two are close: equal amounts, neighbouring doubles (whose plain values may round together),
// one prefix apart across the 1000 boundary, at the top of the range, and unnormalised amounts.
TEST(MoneyTest, ComparisonsAgreeWithThePlainValues) {
    std::vector<Money> amounts;
    const double values[] = {0.0,
                             1.0,
                             std::nextafter(1.0, 2.0),
                             1.5,
                             999.0,
                             std::nextafter(1000.0, 0.0),
                             123.456,
                             179.76931348623157,
                             0.5,
                             2000.0,
                             -3.0};
    // 1000^7 is 1e21, which a double holds exactly, and 1000^8 is 1e24, which it does not. At 102
    // the products lie on both sides of the largest double, and at 103 a value of 1 already
    // overflows.
    for (int prefix : {0, 1, 2, 5, 7, 8, 50, 99, 100, 101, 102, 103}) {
        for (double v : values) {
            amounts.push_back(Raw(v, static_cast<MoneyPrefix>(prefix)));
            // Doubles a few steps apart: their plain values may fall on the same double.
            double near = v;
            // Stepping toward 2000 raises the value, except for 2000 itself, which is added again
            // unchanged. With 12 prefixes, 11 values and 4 entries for each pairing, the table
            // holds 528 amounts.
            for (int step = 0; step < 3; ++step) {
                near = std::nextafter(near, 2000.0);
                amounts.push_back(Raw(near, static_cast<MoneyPrefix>(prefix)));
            }
        }
    }
    for (const Money& a : amounts)
        EXPECT_EQ(Money::Purge(a), PlainStepByStep(a)) << a.value << " " << int(a.moneyPrefix);
    for (const Money& a : amounts) {
        for (const Money& b : amounts) {
            const double pa = PlainStepByStep(a);
            const double pb = PlainStepByStep(b);
            ASSERT_EQ(Money::Less(a, b), pa < pb)
                << a.value << "@" << int(a.moneyPrefix) << " vs " << b.value << "@" << int(b.moneyPrefix);
            ASSERT_EQ(a > b, pa > pb) << a.value << "@" << int(a.moneyPrefix) << " vs " << b.value << "@"
                                      << int(b.moneyPrefix);
        }
    }
    // Pairs whose plain values are the same double though their values differ: the call is the
    // plain values' (equal, so neither is less).
    int tied = 0;
    for (const Money& a : amounts)
        for (const Money& b : amounts)
            if (a.value != b.value && a.moneyPrefix == b.moneyPrefix && PlainStepByStep(a) == PlainStepByStep(b)) {
                ++tied;
                EXPECT_FALSE(Money::Less(a, b));
            }
    EXPECT_GT(tied, 0) << "the table no longer holds neighbours whose plain values round together";
}

TEST(MoneyTest, CanMinus) {
    struct Case {
        Money have;
        Money price;
        bool can;
    } cases[] = {
        {Money(1.0, P::K), Money(999.0), true},
        {Money(999.0), Money(1.0, P::K), false},
        {Money(5.0), Money(5.0), true},
        {Money(-1.0), Money(0.0), false},
        {Money(4.9, P::M), Money(5.0, P::M), false},
        {Money(0.0), Money(0.0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.have.ToString() + " pays " + c.price.ToString());
        // An amount can pay a price equal to itself, so the rule is not-less rather than greater.
        // A balance of -1 cannot pay even a price of 0.
        EXPECT_EQ(Money::CanMinus(c.have, c.price), c.can);
    }
}

TEST(MoneyTest, PurgeMultipliesOncePerStep) {
    EXPECT_EQ(Money::Purge(Money(7.0)), 7.0);
    Money m = Raw(1.5, P::B);
    // The expected product is written as three separate multiplications so that it rounds step by
    // step, and equality can be exact.
    EXPECT_EQ(m.Purge(), 1.5 * 1000.0 * 1000.0 * 1000.0);
    EXPECT_EQ(m.ToDouble(), m.Purge());
    // A damaged prefix must not cost a multiplication per step.
    m.moneyPrefix = static_cast<P>(std::numeric_limits<std::int32_t>::max());
    // 1.5 overflows at the 103rd factor of 1000, so the answer is known long before the 2147483647
    // steps the prefix asks for.
    EXPECT_TRUE(std::isinf(m.Purge()));
}

TEST(MoneyTest, ToIntTruncatesAndHoldsAtLimits) {
    // Casting a double outside the int32_t range is undefined in C++, so the limits have to be
    // applied before the cast, and NaN, which fails every range comparison, needs its own answer
    // of 0. Raw keeps the border values exact where the constructor would scale them down to B.
    // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
    struct Case {
        Money m;
        std::int32_t expected;
    } cases[] = {
        {Money(12.9), 12},
        {Money(-12.9), -12},
        {Raw(2147483647.0), 2147483647},
        {Raw(2147483648.0), 2147483647},
        {Raw(-2147483648.0), -2147483647 - 1},
        {Raw(-2147483649.5), -2147483647 - 1},
        {Money(5.0, P::T), 2147483647},
        {Money(-5.0e12), -2147483647 - 1},
        {Raw(std::numeric_limits<double>::infinity()), 2147483647},
        {Raw(std::nan("")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m.ToString());
        EXPECT_EQ(c.m.ToInt(), c.expected);
    }
}

TEST(MoneyTest, ABalanceBeyondTheLargestNumberIsHeldAtTheLargestAmount) {
    const Money largest(std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isfinite(largest.Purge()));
    EXPECT_GT(largest.Purge(), 1.79e308);

    // Overflow in arithmetic, an infinite mantissa at any prefix, a float product past the top:
    // all held at the largest amount, which reads back, compares and is spent like any other.
    Money inf = Raw(std::numeric_limits<double>::infinity(), P::K);
    Money::UpdateToConvention(inf);
    // Prefix 200 stands for 1e600, so the last entry overflows before its factor of 1 comes into
    // play.
    const Money results[] = {largest + largest, Money::Multiply(largest, 1e10), inf, largest * 1e30f,
                             Money::Multiply(Raw(1.0, static_cast<P>(200)), 1.0)};
    for (const Money& m : results) {
        SCOPED_TRACE(m.ToString());
        EXPECT_EQ(m.value, largest.value);
        EXPECT_EQ(m.moneyPrefix, largest.moneyPrefix);
        // JSON has no number for infinity, and FromJsonText refuses a null value, so holding a
        // finite amount is what lets such a balance be read again.
        EXPECT_EQ(Money::FromJsonText(m.ToJsonText())->value, largest.value);
    }
    EXPECT_TRUE(Money::CanMinus(largest + largest, largest));
    EXPECT_LT((largest - Money(1e307)).Purge(), largest.Purge());
    EXPECT_EQ(Money(-std::numeric_limits<double>::infinity()).Purge(), -std::numeric_limits<double>::max());

    // NaN is neither too large nor too small, so it is not moved to a limit: it keeps its prefix
    // and shows up as NaN in the text.
    Money nan(std::nan(""), P::M);
    EXPECT_TRUE(std::isnan(nan.value));
    EXPECT_EQ(nan.moneyPrefix, P::M);
    EXPECT_EQ(nan.ToString(), "NaN" + MoneyPrefixName(P::M));
}

TEST(MoneyTest, EveryAmountRoundTripsExactlyThroughItsText) {
    const Money amounts[] = {
        Money(0.0),
        Money(0.1),
        Money(999.9999999999999),
        Money(1000.0),
        Money(1.0 / 3.0, P::K),
        Money(std::numeric_limits<double>::max()),
        Money(std::numeric_limits<double>::denorm_min()),
        Money(std::nextafter(1000.0, 0.0), P::zz),
        Raw(0.2, P::K),
        Raw(-2000.0),
        Money(123456789.123456789, P::aaa),
    };
    for (const Money& m : amounts) {
        SCOPED_TRACE(m.ToJsonText());
        std::optional<Money> back = Money::FromJsonText(m.ToJsonText());
        ASSERT_TRUE(back.has_value());
        // The very bits, so -0 and the last digit of the mantissa come back too.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        EXPECT_EQ(std::memcmp(&back->value, &m.value, sizeof m.value), 0);
        EXPECT_EQ(back->moneyPrefix, m.moneyPrefix);
    }
}

TEST(MoneyTest, NegativeAndZeroAreNotNormalised) {
    Money m = Raw(-3000.0, P::K);
    Money::UpdateToConvention(m);
    // -3000 K is not raised to -3 M, and the zero below keeps M, so a zero value says nothing
    // about its prefix.
    ExpectHeld(m, -3000.0, P::K);
    m.value = 0.0;
    m.moneyPrefix = P::M;
    Money::UpdateToConvention(m);
    ExpectHeld(m, 0.0, P::M);
}

TEST(MoneyTest, TextUsesTheCultureSeparator) {
    Culture::SetDecimalSeparator(",");
    EXPECT_EQ(Money(1500.0).ToString(), "1,5K");
    EXPECT_EQ(Money(999.5).ToString(), "1000");
    // The separator is shared state, so it is put back for tests that run later in the same
    // process.
    Culture::SetDecimalSeparator(".");
    EXPECT_EQ(Money(1500.0).ToString(), "1.5K");
}

TEST(MoneyPrefixTest, NamesAndLookup) {
    EXPECT_EQ(static_cast<int>(P::aa), 6);
    // Both letter runs hold 26 names: 6 + 25 is 31 for zz, and 32 + 25 is 57 for zzz.
    EXPECT_EQ(static_cast<int>(P::zz), 31);
    EXPECT_EQ(static_cast<int>(P::aaa), 32);
    EXPECT_EQ(static_cast<int>(P::zzz), 57);
    EXPECT_EQ(static_cast<int>(P::MAX), 58);
    for (int i = 0; i <= 70; ++i) {
        auto prefix = static_cast<P>(i);
        auto name = MoneyPrefixName(prefix);
        EXPECT_EQ(MoneyPrefixFromName(name), prefix) << name;
    }
    EXPECT_EQ(MoneyPrefixName(P::mm), "mm");
    EXPECT_EQ(MoneyPrefixName(static_cast<P>(60)), "60");
    EXPECT_EQ(MoneyPrefixFromName("qqq"), P::qqq);
    EXPECT_EQ(MoneyPrefixFromName("k"), std::nullopt);
    // EMPTY has a name of its own, since ordinal 0 passes the loop above while an empty text is
    // refused; ToString leaves that name out.
    EXPECT_EQ(MoneyPrefixFromName(""), std::nullopt);
    EXPECT_EQ(MoneyPrefixFromName("12x"), std::nullopt);
}

TEST(MoneyPrefixTest, JsonByName) {
    EXPECT_EQ(nlohmann::json(P::aa), "aa");
    EXPECT_EQ(nlohmann::json(static_cast<P>(59)), "59");
    EXPECT_EQ(nlohmann::json("zzz").get<P>(), P::zzz);
    // A whole number is read as an ordinal, here 4 for T, while an unknown name or a fraction
    // throws.
    EXPECT_EQ(nlohmann::json(4).get<P>(), P::T);
    EXPECT_THROW(nlohmann::json("Kilo").get<P>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json(1.5).get<P>(), nlohmann::json::exception);
    // The saved money form keeps the ordinal.
    EXPECT_EQ(Money(2.0, P::aa).ToJsonText(), R"({"value":2.0,"moneyPrefix":6})");
}

}  // namespace
}  // namespace strata
