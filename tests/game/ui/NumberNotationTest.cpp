// Amounts as the screen writes them in each number notation, and the stored choice.
#include "tests/game/economy/EconomyFixture.h"

#include "engine/store/KeyValueStore.h"
#include "game/ui/NumberNotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace strata::test {
namespace {

struct Case {
    double value;
    int prefix;
    const char* scientific;
    const char* engineering;
};

// Three significant digits in both; below 1000 all three read as the letters text.
const Case kCases[] = {
    {0.0, 0, "0", "0"},
    {999.4, 0, "999", "999"},
    {999.5, 0, "1000", "1000"},
    {-2000.0, 0, "-2000", "-2000"},
    {1.0, 1, "1.00e3", "1.00e3"},
    {1.5, 1, "1.50e3", "1.50e3"},
    {12.34, 1, "1.23e4", "12.3e3"},
    {123.4, 1, "1.23e5", "123e3"},
    {1.234567, 2, "1.23e6", "1.23e6"},
    // Rounding that carries into the next power moves the exponent, never "10.0e5" or "1000e3".
    {999.96, 1, "1.00e6", "1.00e6"},
    {9.996, 1, "1.00e4", "10.0e3"},
    {99.96, 1, "1.00e5", "100e3"},
    {12.34, 6, "1.23e19", "12.3e18"},
    {1.0, 58, "1.00e174", "1.00e174"},
    // Beyond the named prefixes and near the top of the double range.
    {1.5, 100, "1.50e300", "1.50e300"},
    {179.7, 102, "1.80e308", "180e306"},
};

class NumberNotationTest : public EconomyTest {};

TEST_F(NumberNotationTest, EachNotationWritesAmountsAsTheTableSays) {
    for (const Case& c : kCases) {
        Money m;
        m.value = c.value;
        m.moneyPrefix = static_cast<MoneyPrefix>(c.prefix);
        SCOPED_TRACE(m.ToString());
        EXPECT_EQ(NumberNotation::Text(m, Notation::Letters), m.ToString());
        EXPECT_EQ(NumberNotation::Text(m, Notation::Scientific), c.scientific);
        EXPECT_EQ(NumberNotation::Text(m, Notation::Engineering), c.engineering);
    }
}

TEST_F(NumberNotationTest, WhatIsNotANumberReadsAsTheLettersText) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Money m;
        m.value = v;
        m.moneyPrefix = MoneyPrefix::K;
        EXPECT_EQ(NumberNotation::Text(m, Notation::Scientific), m.ToString());
        EXPECT_EQ(NumberNotation::Text(m, Notation::Engineering), m.ToString());
    }
}

TEST_F(NumberNotationTest, TheChoiceIsStoredAndLettersIsTheDefault) {
    EXPECT_EQ(NumberNotation::Current(), Notation::Letters);
    EXPECT_EQ(NumberNotation::Text(Money(1500.0)), "1.5K");
    NumberNotation::Set(Notation::Engineering);
    EXPECT_EQ(store.GetInt("NumberNotation", -1), 2);
    EXPECT_EQ(NumberNotation::Text(Money(12340.0)), "12.3e3");
    // The settings' row steps through all three and back.
    EXPECT_EQ(NumberNotation::Next(Notation::Letters), Notation::Scientific);
    EXPECT_EQ(NumberNotation::Next(Notation::Scientific), Notation::Engineering);
    EXPECT_EQ(NumberNotation::Next(Notation::Engineering), Notation::Letters);
}

TEST_F(NumberNotationTest, AStoredValueThatNamesNoNotationShowsLettersAndStaysStored) {
    for (int bad : {3, -1, 1000}) {
        store.SetInt("NumberNotation", bad);
        EXPECT_EQ(NumberNotation::Current(), Notation::Letters);
        EXPECT_EQ(NumberNotation::Text(Money(1500.0)), "1.5K");
        EXPECT_EQ(store.GetInt("NumberNotation", 0), bad) << "reading never rewrites the player's store";
    }
}

}  // namespace
}  // namespace strata::test
