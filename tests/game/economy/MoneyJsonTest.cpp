/*
 * Checks how an amount of money is written to JSON text, read back, and converted through the JSON
 * library. FromJsonText is held to two outcomes: an amount with the stored numbers and no warning,
 * or no amount and one warning. The fixture counts the warnings through a log sink that it adds
 * before the test body and removes after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/log/Debug.h"
#include "game/economy/Money.h"

namespace strata {
namespace {

using P = MoneyPrefix;

class MoneyJsonTest : public ::testing::Test {
protected:
    // The same pointer goes to AddSink and RemoveSink, and each test gets a new fixture, so its
    // count starts from an empty sink.
    void SetUp() override { Debug::AddSink(_log); }
    void TearDown() override { Debug::RemoveSink(_log); }
    std::size_t Warnings() const {
        std::size_t n = 0;
        for (const auto& line : _log->Since(0))
            if (line.level == LogLevel::Warning) ++n;
        return n;
    }
    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
};

TEST_F(MoneyJsonTest, WritesValueThenPrefixOrdinal) {
    EXPECT_EQ(Money().ToJsonText(), R"({"value":0.0,"moneyPrefix":0})");
    EXPECT_EQ(Money(1.5, P::K).ToJsonText(), R"({"value":1.5,"moneyPrefix":1})");
    EXPECT_EQ(Money(2.0, P::aa).ToJsonText(), R"({"value":2.0,"moneyPrefix":6})");
}

TEST_F(MoneyJsonTest, RoundTripIsExact) {
    // The largest double is held as about 179.769 with prefix 102, and prefix 80 is past MAX (58);
    // both must survive as bare ordinals.
    const Money amounts[] = {
        Money(),
        Money(0.1),
        Money(1.0 / 3.0, P::M),
        Money(999.999999999, P::zzz),
        Money(-2000.0),
        Money(std::numeric_limits<double>::max()),
        Money(std::numeric_limits<double>::denorm_min()),
        Money(7.0, static_cast<P>(80)),
    };
    for (const auto& m : amounts) {
        auto text = m.ToJsonText();
        auto back = Money::FromJsonText(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->value, m.value) << text;
        EXPECT_EQ(back->moneyPrefix, m.moneyPrefix) << text;
    }
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(MoneyJsonTest, ReadsAnyNumberFormAsStoredWithoutNormalising) {
    // A stored 0.2 K must come back as 0.2 K, although the Money constructor would turn it into
    // 200 with EMPTY. 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer, and
    // prefix 3.0 is taken because it is whole.
    struct Case {
        const char* text;
        double value;
        P prefix;
    } cases[] = {
        {R"({"value":1000,"moneyPrefix":0})", 1000.0, P::EMPTY},
        {R"({"value":1e3,"moneyPrefix":0})", 1000.0, P::EMPTY},
        {R"({"value":1000.0,"moneyPrefix":0})", 1000.0, P::EMPTY},
        {R"({"value":-0,"moneyPrefix":0})", 0.0, P::EMPTY},
        {R"({"value":0.2,"moneyPrefix":1})", 0.2, P::K},
        {R"({"value":18446744073709551615,"moneyPrefix":2})", 18446744073709551615.0, P::M},
        {R"( { "moneyPrefix" : 3.0 , "value" : 2.5E-1 } )", 0.25, P::B},
        {R"({"value":5,"moneyPrefix":1,"note":"extra members are ignored"})", 5.0, P::K},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto m = Money::FromJsonText(c.text);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->value, c.value);
        EXPECT_EQ(m->moneyPrefix, c.prefix);
    }
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(MoneyJsonTest, BadTextGivesNoAmountAndAWarning) {
    // 4294967296 is 2^32: cut to 32 bits it would become 0 and pass for EMPTY, so it has to be
    // refused before narrowing.
    const char* bad[] = {
        "",
        "   ",
        "{",
        "null",
        "[1,0]",
        "1000",
        R"({"value":"1000","moneyPrefix":0})",
        R"({"value":null,"moneyPrefix":0})",
        R"({"value":true,"moneyPrefix":0})",
        R"({"value":1})",
        R"({"moneyPrefix":1})",
        R"({"value":1,"moneyPrefix":"K"})",
        R"({"value":1,"moneyPrefix":-1})",
        R"({"value":1,"moneyPrefix":1.5})",
        R"({"value":1,"moneyPrefix":4294967296})",
        R"({"value":1,"moneyPrefix":0} trailing)",
        R"({"value":NaN,"moneyPrefix":0})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The sink still holds the warnings of earlier texts, so the count is compared with the
        // one just before this call.
        auto before = Warnings();
        EXPECT_FALSE(Money::FromJsonText(text));
        EXPECT_EQ(Warnings(), before + 1);
    }
}

TEST_F(MoneyJsonTest, ReflectionConversions) {
    nlohmann::json j = Money(4.5, P::T);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"value":4.5,"moneyPrefix":4})"));
    auto m = j.get<Money>();
    EXPECT_EQ(m.value, 4.5);
    EXPECT_EQ(m.moneyPrefix, P::T);

    // ordered_json keeps insertion order, so its dump shows value written before moneyPrefix; the
    // plain json type sorts its keys.
    nlohmann::ordered_json ordered = Money(1.0, P::K);
    EXPECT_EQ(ordered.dump(), R"({"value":1.0,"moneyPrefix":1})");

    // Unlike FromJsonText, this path reports a bad value by throwing.
    EXPECT_THROW(nlohmann::json::parse(R"({"value":"x"})").get<Money>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace strata
