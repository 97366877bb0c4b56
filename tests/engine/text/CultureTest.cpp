/*
 * Checks number and date text under a chosen culture: fixed and shortest number forms, strict
 * parsing, and the general date and time pattern. The culture is static state shared by every
 * Culture call, so a test that changes it affects later formatting and parsing until it is put
 * back, which the fixture does. Most tests run a table of inputs against exact text or values,
 * with an empty optional standing for refused text. Several also feed formatted text back through
 * the parser, so the two directions must agree.
 */
#include "engine/text/Culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace strata {
namespace {

class CultureTest : public ::testing::Test {
protected:
    // Runs after failed tests too, so a German culture or a comma separator cannot leak into the
    // next test.
    void TearDown() override { Culture::SetCurrent(CultureInfo::EnUs()); }
};

TEST_F(CultureTest, FixedPatternsRoundHalvesAwayFromZeroOnTheExactValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.0, 0, "0"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.49999999999999994, 0, "0"},
        {999.5, 0, "1000"},
        {-0.4, 0, "0"},
        {-0.0, 0, "0"},
        {1234567.0, 0, "1234567"},
        {1.25, 1, "1.3"},
        {1.35, 1, "1.4"},
        {-1.25, 1, "-1.3"},
        {9.95, 1, "9.9"},
        {0.15, 1, "0.1"},
        {0.35, 1, "0.3"},
        {0.05, 1, "0.1"},
        {999.96, 1, "1000.0"},
        {12.34, 1, "12.3"},
        {-0.04, 1, "0.0"},
        {4503599627370497.0, 0, "4503599627370497"},
        {1e20, 1, "100000000000000000000.0"},
        {std::nan(""), 0, "NaN"},
        {std::numeric_limits<double>::infinity(), 1, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 0, "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Culture::FormatFixed(c.value, c.decimals), c.text);
    }
}

TEST_F(CultureTest, SeparatorFollowsTheCulture) {
    Culture::SetDecimalSeparator(",");
    // 2.25 is exact in binary, so this is a true half and moves away from zero.
    EXPECT_EQ(Culture::FormatFixed(2.25, 1), "2,3");
    EXPECT_EQ(Culture::FormatFixed(2.25, 0), "2");
    EXPECT_EQ(Culture::FormatNumber(2.5), "2,5");
    EXPECT_EQ(Culture::ParseDouble("2,5"), 2.5);
    // With a comma as separator the point is refused, not skipped as a grouping mark, which would
    // turn 2.5 into 25.
    EXPECT_FALSE(Culture::ParseDouble("2.5"));
    Culture::SetDecimalSeparator("");
    EXPECT_EQ(Culture::DecimalSeparator(), ".");
}

// Spaces around the number and one leading sign are accepted, but the whole text must be decimal
// digits. One past the largest value, 2147483648, gives no value instead of wrapping round to a
// negative.
TEST_F(CultureTest, ParseInt) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"70", 70},
        {" 70 ", 70},
        {"+5", 5},
        {"-12", -12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"2.5", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Culture::ParseInt(c.text), c.value);
    }
}

// Results are compared exactly, so 1.5E-1 must give the same float as the literal 0.15f. 1e39 fits
// a double but not a float and is refused, as are the words for NaN and infinity that FormatFixed
// itself writes.
TEST_F(CultureTest, ParseFloat) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"2.5", 2.5f},
        {" 3 ", 3.0f},
        {"-0.25", -0.25f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e2", 100.0f},
        {"1.5E-1", 0.15f},
        {"+7", 7.0f},
        {"", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
        {"2.5.1", std::nullopt},
        {"1,5", std::nullopt},
        {"1,000.5", std::nullopt},
        {"1e", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"inf", std::nullopt},
        {"1e39", std::nullopt},
        {"1e400", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Culture::ParseFloat(c.text), c.value);
    }
}

TEST_F(CultureTest, ShortestNumberReadsBackExactly) {
    // Includes the smallest negative subnormal and 0.1f widened to double, which needs more digits
    // than 0.1 to read back as itself.
    for (double v : {70.0, 2.5, 0.1, 1.0 / 3.0, 1e300, -5e-324, static_cast<double>(0.1f)}) {
        auto text = Culture::FormatNumber(v);
        EXPECT_EQ(Culture::ParseDouble(text), v) << text;
    }
    EXPECT_EQ(Culture::FormatNumber(70.0), "70");
}

// The twelve-hour clock has no hour 0: 00:30 is written as 12:30 AM and 12:00 as 12 PM.
TEST_F(CultureTest, GeneralDateTimeInEnUs) {
    DateFields morning{2026, 12, 23, 3, 12, 47};
    DateFields noon{2026, 1, 5, 12, 0, 9};
    DateFields midnight{2026, 1, 5, 0, 30, 0};
    EXPECT_EQ(Culture::FormatGeneralDateTime(morning), "12/23/2026 3:12:47 AM");
    EXPECT_EQ(Culture::FormatGeneralDateTime(noon), "1/5/2026 12:00:09 PM");
    EXPECT_EQ(Culture::FormatGeneralDateTime(midnight), "1/5/2026 12:30:00 AM");
    for (const auto& f : {morning, noon, midnight})
        EXPECT_EQ(Culture::ParseGeneralDateTime(Culture::FormatGeneralDateTime(f)), f);
    // Reading is looser than writing: padded fields, extra spaces and a lower-case marker are
    // taken.
    EXPECT_EQ(Culture::ParseGeneralDateTime(" 01/05/2026  12:00:09 pm "), noon);
}

TEST_F(CultureTest, GeneralDateTimeRejectsBadText) {
    for (const char* text : {"", "garbage", "13/1/2026 1:00:00 AM", "2/30/2026 1:00:00 AM", "2/29/2026 1:00:00 AM",
                             "1/5/2026 13:00:00 PM", "1/5/2026 0:00:00 AM", "1/5/2026 1:60:00 AM", "1/5/2026 1:00:00",
                             "1/5/26 1:00:00 AM", "1/5/2026 1:00:00 AM x", "2026-01-05T01:00:00.0000000+00:00"}) {
        EXPECT_FALSE(Culture::ParseGeneralDateTime(text)) << text;
    }
    // 2028 is a leap year, so the date refused above for 2026 is valid here.
    EXPECT_TRUE(Culture::ParseGeneralDateTime("2/29/2028 1:00:00 AM"));
}

TEST_F(CultureTest, OtherCultures) {
    auto german = CultureInfo::ForName("de_DE.UTF-8");
    ASSERT_TRUE(german);
    Culture::SetCurrent(*german);
    EXPECT_EQ(Culture::DecimalSeparator(), ",");
    DateFields f{2026, 3, 4, 17, 5, 6};
    EXPECT_EQ(Culture::FormatGeneralDateTime(f), "04.03.2026 17:05:06");
    // The German pattern writes two-digit days and months but reads single digits too.
    EXPECT_EQ(Culture::ParseGeneralDateTime("4.3.2026 17:05:06"), f);

    // Names may carry an underscore and an encoding suffix, or be a bare language: fr becomes
    // fr-FR.
    EXPECT_EQ(CultureInfo::ForName("en-GB")->generalDateTimePattern, "dd/MM/yyyy HH:mm:ss");
    EXPECT_EQ(CultureInfo::ForName("fr")->name, "fr-FR");
    EXPECT_EQ(CultureInfo::ForName("C")->decimalSeparator, ".");
    EXPECT_FALSE(CultureInfo::ForName("xx_YY"));
}

}  // namespace
}  // namespace strata
