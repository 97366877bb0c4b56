/*
 * Pins down DateTime as an instant with a UTC offset beside it: the offset changes the local
 * fields and the text, while comparison and subtraction look at the instant alone. The round-trip
 * form keeps every tick and the offset and is parsed strictly; the general form follows the
 * current culture and drops both. Arithmetic stops at the ends of the calendar instead of
 * overflowing. The last test drives ManualWallClock, whose time moves when a test tells it to.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Culture.h"
#include "engine/time/WallClock.h"

namespace strata {
namespace {

// Takes the ticks before the offset, the reverse of FromLocal. Ticks are the part of a second in
// units of 100 ns, so 1234567 prints as .1234567; the offset is in minutes.
DateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t ticks, int offset) {
    return DateTime::FromLocal(DateFields{y, mo, d, h, mi, s}, offset, ticks);
}

TEST(DateTimeTest, RoundTripFormWritesLocalTimeWithOffset) {
    auto t = At(2026, 12, 23, 3, 12, 47, 1234567, 60);
    EXPECT_EQ(t.ToRoundTrip(), "2026-12-23T03:12:47.1234567+01:00");
    EXPECT_EQ(t.WithOffset(0).ToRoundTrip(), "2026-12-23T02:12:47.1234567+00:00");
    // The offset is -570 minutes: 02:12:47 UTC less nine and a half hours falls on the previous
    // day, at 16:42:47.
    EXPECT_EQ(t.WithOffset(-(9 * 60 + 30)).ToRoundTrip(), "2026-12-22T16:42:47.1234567-09:30");
    EXPECT_EQ(DateTime::MinValue().ToRoundTrip(), "0001-01-01T00:00:00.0000000+00:00");
    EXPECT_EQ(DateTime::MaxValue().ToRoundTrip(), "9999-12-31T23:59:59.9999999+00:00");
}

// The 1969 case lies before the Unix epoch, at -9999999 ticks, so splitting it into seconds and
// fraction must round down, not towards zero. Ticks and offset are checked apart because equality
// ignores the offset.
TEST(DateTimeTest, RoundTripReadsBackToTheTick) {
    for (auto t : {At(2026, 12, 23, 3, 12, 47, 1234567, 60), At(2028, 2, 29, 23, 59, 59, 9999999, -300),
                   At(1969, 12, 31, 23, 59, 59, 1, 0), DateTime::MinValue(), DateTime::MaxValue()}) {
        auto text = t.ToRoundTrip();
        auto back = DateTime::ParseRoundTrip(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->UnixTicks(), t.UnixTicks()) << text;
        EXPECT_EQ(back->OffsetMinutes(), t.OffsetMinutes()) << text;
        EXPECT_EQ(back->ToRoundTrip(), text);
    }
}

// Missing fraction digits are zeros on the right, so .12 is 1200000 ticks, not 12. In -00:30 the
// sign has to apply to the minutes although the hours are zero.
TEST(DateTimeTest, RoundTripAcceptsZuluAndShortFractions) {
    struct Case {
        const char* text;
        const char* normal;
    } cases[] = {
        {"2026-12-23T03:12:47.1234567Z", "2026-12-23T03:12:47.1234567+00:00"},
        {"2026-12-23T03:12:47.12+01:00", "2026-12-23T03:12:47.1200000+01:00"},
        {"2026-12-23T03:12:47+01:00", "2026-12-23T03:12:47.0000000+01:00"},
        {"2026-12-23T03:12:47.5-00:30", "2026-12-23T03:12:47.5000000-00:30"},
    };
    for (const auto& c : cases) {
        auto t = DateTime::ParseRoundTrip(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ToRoundTrip(), c.normal);
    }
}

// Each text breaks one rule of a fixed layout: the offset is required, a fraction has one to seven
// digits, fields keep their full width, and nothing may stand before or after. Hour 24, second 60
// and year 0000 are refused, not carried over.
TEST(DateTimeTest, RoundTripRejectsGarbage) {
    for (const char* text : {"",
                             "garbage",
                             "2026-12-23",
                             "2026-12-23T03:12:47.1234567",
                             "2026-12-23 03:12:47+01:00",
                             " 2026-12-23T03:12:47+01:00",
                             "2026-12-23T03:12:47+01:00 ",
                             "2026-12-23T03:12:47.+01:00",
                             "2026-12-23T03:12:47.12345678+01:00",
                             "2026-02-30T03:12:47+01:00",
                             "2026-13-01T03:12:47+01:00",
                             "2026-12-23T24:00:00+01:00",
                             "2026-12-23T03:60:00+01:00",
                             "2026-12-23T03:12:60+01:00",
                             "2026-12-23T3:12:47+01:00",
                             "+2026-12-23T03:12:47+01:00",
                             "0000-01-01T00:00:00+00:00",
                             "2026-12-23T03:12:47+0100",
                             "2026-12-23T03:12:47+1:00",
                             "2026-12-23T03:12:47+24:00",
                             "2026-12-23T03:12:47z",
                             "12/23/2026 3:12:47 AM"}) {
        EXPECT_FALSE(DateTime::ParseRoundTrip(text)) << text;
    }
}

TEST(DateTimeTest, ArithmeticAndComparisonUseTheInstant) {
    auto a = At(2026, 3, 29, 1, 30, 0, 0, 0);
    // Moves the instant by 3600.5 s, then changes the offset, which must not show in the
    // differences below.
    auto b = a.AddSeconds(3600.5).WithOffset(120);
    EXPECT_DOUBLE_EQ((b - a).TotalSeconds(), 3600.5);
    EXPECT_DOUBLE_EQ((a - b).TotalHours(), -3600.5 / 3600.0);
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 3600.5);
    EXPECT_DOUBLE_EQ(a.SecondsSince(b), -3600.5);
    EXPECT_LT(a, b);
    EXPECT_EQ(a.WithOffset(300), a);
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((a + TimeSpan::FromMinutes(90)).LocalFields(), (DateFields{2026, 3, 29, 3, 0, 0}));
    EXPECT_EQ((a - TimeSpan::FromHours(2)).LocalFields(), (DateFields{2026, 3, 28, 23, 30, 0}));
    // Steps go to the nearest tick: 0.00000004 s is 0.4 of a tick and vanishes, 0.00000006 s is
    // 0.6 and counts as one.
    EXPECT_EQ(a.AddSeconds(0.00000004).UnixTicks(), a.UnixTicks());
    EXPECT_EQ(a.AddSeconds(0.00000006).UnixTicks(), a.UnixTicks() + 1);
}

TEST(DateTimeTest, HeldAtTheEndsOfTheCalendar) {
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1e30), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1.0), DateTime::MinValue());
    // Adding the lowest 64-bit value directly would overflow a signed sum, so the limit has to be
    // applied without forming it.
    EXPECT_EQ(DateTime::MinValue().Add(TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min())),
              DateTime::MinValue());
    EXPECT_EQ(DateTime().AddSeconds(std::nan("")), DateTime::MinValue());
    // The whole calendar is about 87.6 million hours, roughly 3.2e18 ticks, which still fits in 64
    // bits.
    EXPECT_GT((DateTime::MaxValue() - DateTime::MinValue()).TotalHours(), 87'000'000.0);
}

TEST(DateTimeTest, GeneralFormInTheCurrentCulture) {
    auto t = At(2026, 12, 23, 15, 12, 47, 999, 60);
    EXPECT_EQ(t.ToGeneralString(), "12/23/2026 3:12:47 PM");
    // The general text carries no offset, so the caller supplies one; the 999 ticks are lost and
    // come back as zeros.
    auto back = DateTime::ParseGeneral(t.ToGeneralString(), 60);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToRoundTrip(), "2026-12-23T15:12:47.0000000+01:00");
    // Round-trip text is accepted here as well, and its own offset of 120 minutes wins over the 60
    // passed in.
    EXPECT_EQ(DateTime::ParseGeneral("2026-12-23T15:12:47.0000000+02:00", 60)->OffsetMinutes(), 120);
    EXPECT_FALSE(DateTime::ParseGeneral("not a date", 0));
}

TEST(ManualWallClockTest, SetAdvanceAndChangeZone) {
    ManualWallClock clock;
    EXPECT_EQ(clock.Now().ToRoundTrip(), "2026-01-01T00:00:00.0000000+00:00");
    clock.Advance(90.25);
    EXPECT_EQ(clock.Now().ToRoundTrip(), "2026-01-01T00:01:30.2500000+00:00");
    // Changing the zone keeps the instant: the local time goes from 00:01:30 to 01:01:30.
    clock.SetOffsetMinutes(60);
    EXPECT_EQ(clock.Now().ToRoundTrip(), "2026-01-01T01:01:30.2500000+01:00");
    auto earlier = *DateTime::ParseRoundTrip("2025-06-01T08:00:00.0000000+02:00");
    clock.Set(earlier);
    EXPECT_EQ(clock.Now(), earlier);
    // The clock may run backwards, and it keeps the +02:00 offset that came with the time set
    // above.
    clock.Advance(TimeSpan::FromHours(-1));
    EXPECT_EQ(clock.Now().ToRoundTrip(), "2025-06-01T07:00:00.0000000+02:00");
}

}  // namespace
}  // namespace strata
