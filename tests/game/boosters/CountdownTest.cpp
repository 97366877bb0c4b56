/*
 * Checks the arithmetic and wording of countdowns with plain values, without an engine, a scene or
 * a store. The first two tests compare formatted text: one formatter cuts fractions of a second,
 * the other rounds them up. The rest work on a saved countdown, where a start moment is written as
 * text and later turned back into time left, given the full length, the moment of saving and the
 * present moment. The moments are fixed, so the results do not depend on the machine's clock.
 */
#include "game/boosters/BonusTimers.h"
#include "game/boosters/CountdownText.h"
#include "game/boosters/SavedCountdown.h"

#include <gtest/gtest.h>

namespace strata {
namespace {

TimeSpan S(double seconds) { return TimeSpan::FromSeconds(seconds); }

TEST(CountdownText, EveryNumberHasTwoDigitsAndHoursAsManyAsTheyNeed) {
    struct Case {
        double seconds;
        std::string hours, minutes, clock, badge;
    };
    // Where no hours are shown they are carried into the minutes: 26 h 3 min 9 s reads 26 * 60 + 3
    // = 1563 minutes. Fractions are cut, so 5.9 s reads 05 and 0.4 s already reads 00.
    const Case cases[] = {
        {105 * 60, "01h 45m 00s", "105m 00s", "01:45:00", "105:00s"},
        {26 * 3600 + 3 * 60 + 9, "26h 03m 09s", "1563m 09s", "26:03:09", "1563:09s"},
        {4 * 60 + 5.9, "00h 04m 05s", "04m 05s", "00:04:05", "04:05s"},
        {1800, "00h 30m 00s", "30m 00s", "00:30:00", "30:00s"},
        {1100, "00h 18m 20s", "18m 20s", "00:18:20", "18:20s"},
        {0.4, "00h 00m 00s", "00m 00s", "00:00:00", "00:00s"},
        {-3, "00h 00m 00s", "00m 00s", "00:00:00", "00:00s"},  // run out: never a negative count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CountdownText::HoursMinutesSeconds(S(c.seconds), "h ", "m ", "s"), c.hours);
        EXPECT_EQ(CountdownText::MinutesSeconds(S(c.seconds), "m ", "s"), c.minutes);
        EXPECT_EQ(CountdownText::HoursMinutesSeconds(S(c.seconds), ":", ":", ""), c.clock);
        EXPECT_EQ(CountdownText::MinutesSeconds(S(c.seconds), ":", "s"), c.badge);
    }
}

TEST(CountdownText, ABonusChipRoundsUpSoItNeverReadsZeroWhileItRuns) {
    struct Row {
        float seconds;
        const char* text;
    };
    // 29.01 s still reads 30 and 0.2 s reads 01, where cutting the fraction would give 29 and 00.
    // Only zero or less reads 00m 00s.
    for (const Row& r : {Row{30.0f, "00m 30s"}, Row{29.01f, "00m 30s"}, Row{0.2f, "00m 01s"}, Row{0.0f, "00m 00s"},
                         Row{-3.0f, "00m 00s"}, Row{61.0f, "01m 01s"}})
        EXPECT_EQ(strata::BonusTimers::TimeText(r.seconds), r.text) << r.seconds;
}

class SavedCountdownTest : public ::testing::Test {
protected:
    // The offset is in minutes east of UTC, so the default 60 is written as +01:00.
    DateTime At(int hour, int minute, int second = 0, int offset = 60) const {
        return DateTime::FromLocal(DateFields{2026, 5, 2, hour, minute, second}, offset);
    }
};

TEST_F(SavedCountdownTest, TheStoredMomentIsWhenAFullRunWouldHaveBegun) {
    // 10 minutes long, 6 left at 12:00: a full run would have begun at 11:56.
    EXPECT_EQ(SavedCountdown::StartText(At(12, 0), S(360), 600.0f), "2026-05-02T11:56:00.0000000+01:00");
}

TEST_F(SavedCountdownTest, TheTimeLeftFollowsTheWallClock) {
    std::string start = SavedCountdown::StartText(At(12, 0), S(360), 600.0f);
    std::string saved = At(12, 0).ToRoundTrip();
    struct Case {
        DateTime now;
        double left;
        bool setBack;
    };
    // The full run spans 11:56 to 12:06, so 12:04 leaves 120 s and 12:10 leaves -240. 13:04 at
    // offset 120 is 12:04 at offset 60. 11:58 lies after the start but before the save at 12:00:
    // measured from the start alone it would leave 480 s, more than the 360 s that were saved, so
    // the saved amount is kept instead.
    const Case cases[] = {
        {At(12, 0), 360, false},         {At(12, 4), 120, false},
        {At(12, 10), -240, false},        // ran out while away: may go below zero
        {At(13, 4, 0, 120), 120, false},  // same instant seen from another time zone
        {At(11, 0), 360, true},           // set back: nothing is credited
        {At(11, 58), 360, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToRoundTrip());
        auto r = SavedCountdown::Restore(start, 600.0f, saved, c.now);
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->left.TotalSeconds(), c.left);
        EXPECT_EQ(r->clockSetBack, c.setBack);
    }
}

TEST_F(SavedCountdownTest, WithoutASaveMomentAClockBeforeTheStartStillGivesNoMoreThanTheFullLength) {
    std::string start = SavedCountdown::StartText(At(12, 0), S(360), 600.0f);
    // 11:00 is 56 minutes (3360 s) before the start at 11:56, which would leave 600 + 3360 = 3960
    // s. The result is held at the full 600 s, and the log line measures the step back from the
    // start, as there is no save moment.
    auto r = SavedCountdown::Restore(start, 600.0f, "", At(11, 0));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->left.TotalSeconds(), 600);
    EXPECT_TRUE(r->clockSetBack);
    EXPECT_EQ(SavedCountdown::SetBackLine("BoosterTimer-2", *r),
              "The clock was set back by 3360 s; BoosterTimer-2 goes on with the 600 s it had left");
}

TEST_F(SavedCountdownTest, AMomentThatIsNotInTheRoundTripFormIsNotRead) {
    // The last text lacks only its offset, without which it does not name one instant.
    for (const char* text : {"", "12:00", "2026-05-02 11:56:00", "2026-05-02T11:56:00.0000000"})
        EXPECT_FALSE(SavedCountdown::Restore(text, 600.0f, "", At(12, 0))) << text;
}

TEST_F(SavedCountdownTest, LengthsAreWholeMilliseconds) {
    // A tick is 100 ns, so 330000 ticks are 33 ms, what remains of 33.33 ms.
    EXPECT_EQ(SavedCountdown::Seconds(1.0 / 30.0).Ticks(), 330000);
    EXPECT_EQ(SavedCountdown::Seconds(0.0004).Ticks(), 0);
    EXPECT_EQ(SavedCountdown::WholeSeconds(S(-0.7)), 0);
    EXPECT_EQ(SavedCountdown::WholeSeconds(S(59.999)), 59);
}

}  // namespace
}  // namespace strata
