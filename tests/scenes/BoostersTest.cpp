// The shop boosters, the permanent earning booster and the free gems card in the whole game,
// through the automation protocol, with the wall clock moved by hand between quit and launch.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

// Plays purchases, countdowns and rewards of the boosters and the free gems card in the whole game
// and checks speeds, timers, gems, money and labels. A test launches into play, acts through the
// shop or by calling game methods, and reads the state back. For time spent away it quits, moves
// the clock and launches again, in that order, on the same session, whose saved data links the two
// runs. Start-up uses game time as well, so countdowns read after a relaunch are checked against a
// range.
const std::string kCanvas = "/GamePlay/Canvas/";
const std::string kContent = kCanvas + "ShopPanel/Card/Scroll/Viewport/Content/";
const std::string kStrip = kCanvas + "BoosterStrip/TimerStrip/";

class BoostersSimTest : public ::testing::Test {
protected:
    // Launches and runs until the world is in place; an offline-earnings offer for the time away
    // is closed, as a player would, so it does not cover the shop.
    void LaunchIntoPlay() {
        ASSERT_EQ(s.Launch(Json{{"frame_rate", 10}})["ok"], true);
        Json met = s.Send(
            Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 20}});
        ASSERT_EQ(met["met"], true) << met.dump();
        // The offer is looked for only after this wait. Loading and these 1.5 seconds also come
        // off running countdowns, which is why later checks allow up to 15 or 20 seconds.
        s.Run(1.5);
        if (s.Get("OfflineBonusManager.offlinePanel.activeSelf") == true)
            Call("OfflineBonusManager.OnOfflineBackButtonClick");
    }
    void Quit() { ASSERT_EQ(s.Quit()["ok"], true); }
    // Takes seconds; a negative number sets the clock back.
    void Clock(double advance) { ASSERT_EQ(s.Send(Json{{"cmd", "clock"}, {"advance", advance}})["ok"], true); }
    // Uses EXPECT because a function that returns a value cannot use a fatal ASSERT. On a failed
    // call the test goes on, with null if the answer carries no value.
    Json Call(const std::string& path, Json args = Json::array()) {
        Json answer = s.Send(Json{{"cmd", "call"}, {"path", path}, {"args", std::move(args)}});
        EXPECT_EQ(answer["ok"], true) << path << ": " << answer.dump();
        return answer.value("value", Json());
    }
    void Set(const std::string& path, Json value) {
        Json answer = s.Send(Json{{"cmd", "set"}, {"path", path}, {"value", std::move(value)}});
        ASSERT_EQ(answer["ok"], true) << path << ": " << answer.dump();
    }
    void Press(const std::string& object) {
        Json answer = s.Press(object);
        ASSERT_EQ(answer["ok"], true) << object << ": " << answer.dump();
    }
    std::string Text(const std::string& object) {
        Json value = s.Get(object + ":Text.text");
        return value.is_string() ? value.get<std::string>() : std::string("<none>");
    }
    bool Active(const std::string& object) { return s.Get(object + ".activeSelf") == true; }
    // Adds the pending gems to the total, so a reward counts whichever of the two holds it.
    int Gems() {
        return s.Get("GameManager.totalDiamonds").get<int>() + s.Get("GameManager.pendingDiamonds").get<int>();
    }
    // The prefix is a power of a thousand: 78.5 with prefix 1 is 78500. Amounts must be made plain
    // like this before they are subtracted.
    static double Plain(const Json& money) {
        return money["value"].get<double>() * std::pow(1000.0, money["moneyPrefix"].get<int>());
    }
    // Picks the timer by its factor, not by its index. The answer is null when no timer has that
    // factor, which tests use to see that one has ended.
    Json Countdown(int factor, const std::string& field) {
        return s.Get("SpeedBoosterTimer{boosterToAdd=" + std::to_string(factor) + "}." + field);
    }
    // The shop as the player opens it, scrolled so that the boosters or the cash are in view.
    void OpenShop(float scroll = 1.0f) {
        Press(kCanvas + "Hud/ShopButton");
        s.Run(0.2);
        ASSERT_TRUE(Active(kCanvas + "ShopPanel"));
        // The tests use 0 to bring the boosters into view and 1 for the cash items and the free
        // gems card.
        Set(kCanvas + "ShopPanel/Card/Scroll:ScrollRect.verticalNormalizedPosition", scroll);
    }
    // Buys a booster item in the shop and closes the confirmation that follows.
    void Buy(int item) {
        Press(kContent + "Booster" + std::to_string(item) + "/BuyButton");
        // Closed only if it shows, so a refused purchase does not fail here; the caller has to
        // check what was bought.
        if (Active(kCanvas + "ShopPanel/BoosterPanel")) Press(kCanvas + "ShopPanel/BoosterPanel/Card/OkButton");
    }
    bool LoggedStartingWith(const std::string& start) {
        // Matches the beginning of a line only, for messages whose end varies from run to run.
        for (const auto& line : s.log().Since(0))
            if (line.text.rfind(start, 0) == 0) return true;
        return false;
    }
    // "00:39:54" as seconds.
    static int ClockSeconds(const std::string& text) {
        int h = 0, m = 0, sec = 0;
        // Text that is not three numbers gives -1, which fails a caller's lower bound instead of
        // passing as zero seconds.
        if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &sec) != 3) return -1;
        return h * 3600 + m * 60 + sec;
    }

    SimSession s;
};

// ---- Stacking ----

TEST_F(BoostersSimTest, BoostersBoughtInTheShopStackAndMerge) {
    LaunchIntoPlay();
    Set("GameManager.totalDiamonds", 5000);
    OpenShop(0.0f);

    Buy(0);  // x2, 2 minutes
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 2);
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 2.0);
    Buy(1);  // x2 again, 5 minutes: one countdown with both times
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 2);
    // The map goes from factor to how often it counts. The second x2 equalled the running speed,
    // so it added only its time, 120 + 300 = 420 s, and the count stays 1.
    EXPECT_EQ(s.Get("BoosterManager.boosterCount"), (Json{{"2", 1}}));
    EXPECT_NEAR(Countdown(2, "remainingTime").get<int>(), 7 * 60, 2);
    EXPECT_EQ(Gems(), 5000 - 20 - 50);

    Buy(2);  // x3, 15 minutes
    // Different factors add up and are not multiplied: 2 + 3 = 5.
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 5);
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 5.0);
    EXPECT_EQ(Text(kStrip + "Multiplier"), "x5");
    s.Run(0.5);
    // The x2 has about 7 minutes left and the x3 just under 15, so the strip follows the x3.
    EXPECT_EQ(Text(kStrip + "TimerBack/TimerText").substr(0, 3), "14m");  // the longer of the two

    Buy(5);  // x5, equal to everything running: all of it becomes one x5 countdown
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 5);
    EXPECT_EQ(s.Get("BoosterManager.boosterCount"), (Json{{"5", 1}}));
    // 420 + 900 + 1800 = 3120 s, or 52 minutes. The margin is wider than before because more game
    // time has passed since the first purchase.
    EXPECT_NEAR(Countdown(5, "remainingTime").get<int>(), 7 * 60 + 15 * 60 + 30 * 60, 10);
    // Index 1 asks for a second timer; null shows that only one is left.
    EXPECT_EQ(s.Get("SpeedBoosterTimer[1]"), Json());  // the merged countdowns are gone
    EXPECT_EQ(s.Get("BoosterManager.highestValueKey"), 5);
    EXPECT_EQ(s.Get("BoosterManager.showTimeInHours"), false);  // 52 minutes: no hours needed
    EXPECT_EQ(Gems(), 5000 - 20 - 50 - 150 - 1000);
}

TEST_F(BoostersSimTest, AFactorCountedTwiceLeavesWithBothWhenItsCountdownEnds) {
    LaunchIntoPlay();
    Call("BoosterManager.ActivateNewBooster", {2, 60});
    Call("BoosterManager.ActivateNewBooster", {3, 600});
    // The running speed is 5 by now, so this x2 does not equal it and counts a second time: 5 + 2
    // = 7. Its minute still joins the x2 countdown already there, making 120 s.
    Call("BoosterManager.ActivateNewBooster", {2, 60});
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 7);
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 7.0);
    EXPECT_EQ(s.Get("BoosterManager.boosterCount"), (Json{{"2", 2}, {"3", 1}}));
    // Just past the joined 120 s. Both counts of x2 leave together, 7 - 2 * 2 = 3, while the x3
    // still has about 479 s.
    s.Run(121);
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 3);
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 3.0);
    EXPECT_EQ(s.Get("BoosterManager.boosterCount"), (Json{{"3", 1}}));
    EXPECT_EQ(s.Get("SpeedBoosterTimer[1]"), Json());
}

// ---- Across quit and launch ----

TEST_F(BoostersSimTest, ABoosterBoughtForTenMinutesResumesAtSixAfterFourMinutesClosed) {
    LaunchIntoPlay();
    Call("BoosterManager.ActivateNewBooster", {2, 600});
    Quit();
    Clock(4 * 60);
    LaunchIntoPlay();
    int left = Countdown(2, "remainingTime").get<int>();
    // The start-up since the launch counts too, as on a phone.
    EXPECT_LE(left, 6 * 60);
    EXPECT_GE(left, 6 * 60 - 15);
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 2.0);
    EXPECT_EQ(s.Get("BoosterManager.isBoostEnable"), true);
    EXPECT_EQ(Text(kStrip + "Multiplier"), "x2");
    // A little under six minutes by now, so the minutes read 05.
    EXPECT_EQ(Text(kStrip + "TimerBack/TimerText").substr(0, 3), "05m");
}

TEST_F(BoostersSimTest, ABoosterWhoseTimeRanOutWhileClosedEndsOnTheFirstFrame) {
    LaunchIntoPlay();
    Call("BoosterManager.ActivateNewBooster", {2, 120});
    Call("BoosterManager.ActivateNewBooster", {3, 900});
    Quit();
    Clock(10 * 60);
    // Launched without LaunchIntoPlay, which would play on past the moment of interest; the wait
    // below stops as soon as the speed is 3. Ten minutes away outlast the 120 s booster but not
    // the 900 s one.
    ASSERT_EQ(s.Launch(Json{{"frame_rate", 10}})["ok"], true);
    ASSERT_EQ(s.Send(Json{{"cmd", "run_until"},
                          {"path", "BoosterManager.currentBoosterSpeed"},
                          {"equals", 3},
                          {"timeout", 20}})["met"],
              true);
    EXPECT_EQ(s.Get("BoosterManager.boosterCount"), (Json{{"3", 1}}));
    EXPECT_EQ(Countdown(2, "remainingTime"), Json());
    s.Run(0.5);
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 3.0);
}

TEST_F(BoostersSimTest, AClockSetBackGivesABoosterNoExtraTime) {
    LaunchIntoPlay();
    Call("BoosterManager.ActivateNewBooster", {2, 600});
    s.Run(60);
    Quit();
    Clock(-2 * 3600);
    LaunchIntoPlay();
    int left = Countdown(2, "remainingTime").get<int>();
    // 600 s less the 60 s played is 540. The two hours taken off the clock must not be added to
    // that.
    EXPECT_LE(left, 540);
    EXPECT_GE(left, 540 - 15);
    // Only the leading digits are compared, so a start-up of some seconds still matches: 7200 - 10
    // would read 7190.
    EXPECT_TRUE(LoggedStartingWith("The clock was set back by 71"));  // two hours less the start-up
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 2.0);
}

// ---- The shop ----

TEST_F(BoostersSimTest, AShopPurchaseWithoutEnoughGemsTakesNothing) {
    LaunchIntoPlay();
    // One gem below the price of 20; the same purchase with exactly 20 further down covers the
    // other side of the limit.
    Set("GameManager.totalDiamonds", 19);
    OpenShop(0.0f);
    // Pressed directly and not through Buy, which would close a confirmation panel before its
    // absence could be checked.
    Press(kContent + "Booster0/BuyButton");
    EXPECT_TRUE(s.Logged("Not Enough Diamonds. You Need 20 More Diamonds"));
    EXPECT_EQ(Gems(), 19);
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 1);
    EXPECT_FALSE(Active(kCanvas + "ShopPanel/BoosterPanel"));
    Json notEnough = s.Get("GamePlayGui.notEnoughPanel");
    // The panel is checked and closed only when the field answers with a string; otherwise there
    // is nothing to close before the next purchase.
    if (notEnough.is_string()) {
        EXPECT_EQ(s.Get("GamePlayGui.notEnoughPanel.gameObject.activeSelf"), true);
        Call("GamePlayGui.notEnoughPanel.ClosePanel");
    }

    Set("GameManager.totalDiamonds", 20);
    Buy(0);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(s.Get("BoosterManager.currentBoosterSpeed"), 2);
}

TEST_F(BoostersSimTest, InstantCashPaysWhatTheMineEarnsInThatTime) {
    LaunchIntoPlay();
    OpenShop(1.0f);
    // One trip pays 500 and a cycle lasts 11.4 s: 157 trips in 30 minutes.
    EXPECT_EQ(Text(kContent + "Cash30/Amount"), "$78.5K");
    // Each period is rounded down to whole trips on its own, so an hour is not twice the half
    // hour: 3600 / 11.4 gives 315 trips, or 157500, and 7200 / 11.4 gives 631, or 315500.
    EXPECT_EQ(Text(kContent + "Cash60/Amount"), "$157.5K");
    EXPECT_EQ(Text(kContent + "Cash120/Amount"), "$315.5K");

    Set("GameManager.totalDiamonds", 25);
    double before = Plain(s.Get("GameManager.totalMoney"));
    Press(kContent + "Cash30/BuyButton");
    EXPECT_EQ(Gems(), 0);
    ASSERT_TRUE(Active(kCanvas + "ShopPanel/TimeRewardPanel"));
    EXPECT_EQ(Text(kCanvas + "ShopPanel/TimeRewardPanel/Card/Amount"), "78.5K");
    // Taken just before collecting and subtracted below, so what is left is the reward plus
    // whatever the miners bring in during the collect press itself. The upper bound leaves room
    // for that, just under ten trips of 500.
    double trips = Plain(s.Get("GameManager.totalMoney")) - before;  // miners go on earning meanwhile
    Press(kCanvas + "ShopPanel/TimeRewardPanel/Card/CollectButton");
    EXPECT_FALSE(Active(kCanvas + "ShopPanel/TimeRewardPanel"));
    double gained = Plain(s.Get("GameManager.totalMoney")) - before - trips;
    EXPECT_GE(gained, 78500.0);
    EXPECT_LT(gained, 78500.0 + 5000.0);

    Press(kContent + "Cash60/BuyButton");  // no gems left
    EXPECT_FALSE(Active(kCanvas + "ShopPanel/TimeRewardPanel"));
}

TEST_F(BoostersSimTest, ShopOpeningsAndPurchasesReachTheAnalytics) {
    LaunchIntoPlay();
    // Remembers where the event list stands, so that events of the launch stay out of the
    // comparison.
    std::int64_t since = s.Send(Json{{"cmd", "analytics"}})["next"].get<std::int64_t>();
    Set("GameManager.totalDiamonds", 100);
    OpenShop(0.0f);
    Buy(1);
    Set(kCanvas + "ShopPanel/Card/Scroll:ScrollRect.verticalNormalizedPosition", 1.0f);
    Press(kContent + "Cash30/BuyButton");
    std::vector<std::string> seen;
    Json answer = s.Send(Json{{"cmd", "analytics"}, {"since", since}});
    // Events of other services are passed over. The rest become name and placement in order of
    // arrival, so the comparison also fails on a wrong order or an extra event.
    for (const Json& e : answer["events"])
        if (e["service"] == "analytics")
            seen.push_back(e["name"].get<std::string>() + " " + e["params"].value("placement", ""));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"shop_panel Opened", "shop_booster_getEvent x2", "instant_cash_getEvent 30"}));
}

TEST_F(BoostersSimTest, TheSpeedOfferShowsTheDoublingAndItsVideoPays) {
    LaunchIntoPlay();
    const std::string panel = kCanvas + "SpeedBoosterPanel";
    Call("GamePlayGui.ShowSpeedBoosterPanel");
    EXPECT_EQ(Text(panel + "/Card/Factor"), "x1");
    // Read before any game time runs, while the offer still shows the undoubled speed; the change
    // is expected within the 1.5 s below.
    EXPECT_EQ(s.Get(panel + "/Card/SpeedImage:Animator.speed"), 0.7);
    s.Run(1.5);
    EXPECT_EQ(Text(panel + "/Card/Factor"), "x2");
    EXPECT_EQ(s.Get(panel + "/Card/SpeedImage:Animator.speed"), 1.5);

    Json ads = s.Send(Json{{"cmd", "ads"}, {"action", "status"}});
    // The checks above have already run by now; only the payout of the video is left out.
    if (ads.value("rewarded", "") != "ready") GTEST_SKIP() << "no rewarded video in this run";
    Press(panel + "/Card/VideoButton");
    ASSERT_EQ(s.Send(Json{{"cmd", "ads"}, {"action", "finish"}, {"reward", true}})["ok"], true);
    s.Run(0.3);
    EXPECT_EQ(s.Get("GameManager.tempBooster"), true);
    EXPECT_FALSE(Active(panel));
}

// ---- The permanent earning booster ----

TEST_F(BoostersSimTest, ThePermanentBoosterGoesThroughItsThreeStatesAndRunsOnWhileClosed) {
    const std::string button = kCanvas + "PermanentBadge/PermanentButton";
    const std::string badge = kCanvas + "PermanentBadge/Badge";
    const std::string video = "RewardButton{myRewardType=PermanentEarning}";
    LaunchIntoPlay();
    EXPECT_EQ(s.Get("GameManager.permanentEarningFactor"), 1.0);
    EXPECT_EQ(Text(button + "/Label"), "for 5 min");
    // Marks the video as loaded by hand, and the reward is called directly below, so this test
    // does not depend on an ad being ready.
    Set(video + ".rvLoaded", true);
    s.Run(10.5);
    ASSERT_TRUE(Active(button));

    // First video: five minutes of double earnings.
    Call(video + ".Rewarded");
    EXPECT_EQ(s.Get("GameManager.permanentEarningFactor"), 2.0);
    EXPECT_EQ(s.Get("GameManager.isEarningBoostEnable"), true);
    EXPECT_TRUE(Active(badge));
    EXPECT_FALSE(Active(button));
    // No time has run since the reward, so the full five minutes still show.
    EXPECT_EQ(Text(badge + "/Countdown"), "05:00s");
    s.Run(10.5);
    EXPECT_TRUE(Active(button));
    EXPECT_EQ(Text(button + "/Label"), "add 15 min");

    // Second video with 3:20 left: 18:20 from then on, and the button stays away.
    Json met = s.Send(
        Json{{"cmd", "run_until"}, {"path", "PermanentEarningTimer.remainingTime"}, {"equals", 200}, {"timeout", 400}});
    ASSERT_EQ(met["met"], true);
    Call(video + ".Rewarded");
    EXPECT_EQ(Text(badge + "/Countdown"), "18:20s");
    // Longer than the 10.5 s after which the button came back the first time, so its absence here
    // means something.
    s.Run(12);
    EXPECT_FALSE(Active(button));
    EXPECT_EQ(s.Get("GameManager.permanentEarningFactor"), 2.0);

    // Ten minutes away: it runs on with what the wall clock leaves.
    Quit();
    Clock(10 * 60);
    LaunchIntoPlay();
    int left = s.Get("PermanentEarningTimer.remainingTime").get<int>();
    // 1100 s less the 12 played and the 600 away leaves 488 at most, and 473 with the full
    // start-up allowance.
    EXPECT_LE(left, 8 * 60 + 20 - 12);
    EXPECT_GE(left, 8 * 60 + 20 - 12 - 15);
    EXPECT_EQ(s.Get("GameManager.permanentEarningFactor"), 2.0);
    EXPECT_TRUE(Active(badge));
}

TEST_F(BoostersSimTest, APermanentBoosterThatRanOutWhileClosedIsOverOnReturn) {
    LaunchIntoPlay();
    Call("RewardButton{myRewardType=PermanentEarning}.Rewarded");
    Quit();
    // One minute longer than the five the booster lasts.
    Clock(6 * 60);
    LaunchIntoPlay();
    EXPECT_EQ(s.Get("GameManager.permanentEarningFactor"), 1.0);
    EXPECT_EQ(s.Get("GameManager.isEarningBoostEnable"), false);
    EXPECT_EQ(Text(kCanvas + "PermanentBadge/PermanentButton/Label"), "for 5 min");
    EXPECT_FALSE(Active(kCanvas + "PermanentBadge/Badge"));
}

// ---- The free gems card ----

TEST_F(BoostersSimTest, TheFreeGemsCardLocksForAnHourAndCountsOnWhileClosed) {
    const std::string card = kContent + "FreeGemsCard";
    LaunchIntoPlay();
    OpenShop(1.0f);
    EXPECT_EQ(s.Get(card + ":Button.interactable"), true);
    EXPECT_TRUE(Active(card + "/FreeLabel"));
    int gems = Gems();
    Press(card);
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(s.Get(card + ":Button.interactable"), false);
    EXPECT_TRUE(Active(card + "/Timer"));
    s.Run(0.2);
    // Leaves the last digit open: any time from 00:59:50 to 00:59:59 passes.
    EXPECT_EQ(Text(card + "/Timer").substr(0, 7), "00:59:5");
    // The press itself must still be answered as ok; what is checked is that no gems come, even
    // after three more seconds.
    Press(card);  // locked: nothing
    s.Run(3);
    EXPECT_EQ(Gems(), gems + 10);

    Quit();
    Clock(20 * 60);
    LaunchIntoPlay();
    OpenShop(1.0f);
    int left = ClockSeconds(Text(card + "/Timer"));
    EXPECT_LE(left, 40 * 60);
    // 3600 s less the 1200 away is 2400; the 20 s allowance covers the seconds played before the
    // quit as well as the start-up. A label that is not a time reads as -1 and fails here.
    EXPECT_GE(left, 40 * 60 - 20);
    EXPECT_EQ(s.Get(card + ":Button.interactable"), false);
    EXPECT_FALSE(Active(card + "/FreeLabel"));
}

}  // namespace
