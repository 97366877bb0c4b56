// Rewards through the automation protocol: offline earnings across quit and launch with the wall
// clock moved in between, the return from the background, and the rewarded videos with their
// analytics, button states and haptic pulse.
#include "SimSession.h"

#include "engine/input/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr const char* kOffer = "OfflineBonusManager.offlinePanel.activeSelf";

class RewardsSimTest : public ::testing::Test {
protected:
    bool Has(const std::string& type) {
        Json found = s.Send(Json{{"cmd", "find"}, {"type", type}});
        return found.value("ok", false) && !found["paths"].empty();
    }
    // Launches and runs until the world is in place and the delayed offline check has run.
    void LaunchIntoPlay(Json options = Json::object()) {
        ASSERT_EQ(s.Launch(std::move(options))["ok"], true);
        Json met = s.Send(
            Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
        ASSERT_EQ(met["met"], true) << met.dump();
        s.Run(1.5);
    }
    // Whether a path root such as "RewardButton{myRewardType=FreeGems}" names a live component.
    bool Exists(const std::string& root) {
        return s.Send(Json{{"cmd", "get"}, {"path", root + ".gameObject.name"}}).value("ok", false);
    }
    bool HasOfflinePanel() { return Has("OfflineBonusManager"); }
    void Clock(double advance) { ASSERT_EQ(s.Send(Json{{"cmd", "clock"}, {"advance", advance}})["ok"], true); }
    void App(const char* event) { ASSERT_EQ(s.Send(Json{{"cmd", "app"}, {"event", event}})["ok"], true); }
    bool OfferShown() { return s.Get(kOffer) == true; }
    static double Plain(const Json& money) {
        return money["value"].get<double>() * std::pow(1000.0, money["moneyPrefix"].get<int>());
    }
    double Plain() { return Plain(s.Get("OfflineBonusManager._offlineMoney")); }
    double Average() {
        double sum = 0;
        for (const char* price :
             {"currentEmployeeCountPrice", "currentSpeedUpgradePrice", "currentEarningUpgradePrice"}) {
            sum += Plain(s.Get(std::string("GameManager.") + price));
        }
        return sum / 3.0;
    }
    // A first launch, then a quit: the next launch is a returning one.
    void FirstSession() {
        LaunchIntoPlay();
        EXPECT_FALSE(OfferShown()) << "no offer on the first launch";
        ASSERT_EQ(s.Quit()["ok"], true);
    }

    SimSession s;
};

TEST_F(RewardsSimTest, TheFirstLaunchOffersNothingEvenAfterTimeInTheBackground) {
    LaunchIntoPlay();
    ASSERT_TRUE(HasOfflinePanel()) << "the gameplay scene holds the offline earnings panel";
    EXPECT_FALSE(OfferShown());
    App("focus_lost");
    Clock(3600);
    App("focus_gained");
    EXPECT_FALSE(OfferShown());
}

TEST_F(RewardsSimTest, AReturningLaunchPaysForTheTimeAwayUpToTheHourCap) {
    FirstSession();
    Clock(30 * 60);
    LaunchIntoPlay();
    ASSERT_TRUE(HasOfflinePanel()) << "the gameplay scene holds the offline earnings panel";
    ASSERT_TRUE(OfferShown());
    // The time away also holds the launch itself; the offer follows it minute for minute.
    double away = s.Get("OfflineBonusManager._timer").get<double>();
    EXPECT_GT(away, 30 * 60);
    EXPECT_LT(away, 30 * 60 + 20);
    EXPECT_NEAR(Plain(), Average() * (away / 60.0) / 5.0, 1e-6 * Plain());
    ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", "OfflineBonusManager.OnOfflineBackButtonClick"}})["ok"], true);
    EXPECT_FALSE(OfferShown());

    ASSERT_EQ(s.Quit()["ok"], true);
    Clock(5 * 3600);
    LaunchIntoPlay();
    ASSERT_TRUE(OfferShown());
    EXPECT_NEAR(Plain(), Average() * 12.0, 1e-9 * Plain()) << "five hours pay as one";
}

TEST_F(RewardsSimTest, TwentyNineSecondsInTheBackgroundOfferNothingThirtyDo) {
    FirstSession();
    LaunchIntoPlay();
    ASSERT_TRUE(HasOfflinePanel()) << "the gameplay scene holds the offline earnings panel";
    ASSERT_FALSE(OfferShown()) << "the launch itself took only seconds";
    App("focus_lost");
    Clock(29);
    App("focus_gained");
    EXPECT_FALSE(OfferShown());
    App("focus_lost");
    Clock(30);
    App("focus_gained");
    EXPECT_TRUE(OfferShown());
}

TEST_F(RewardsSimTest, AClockSetBackOffersNothing) {
    FirstSession();
    Clock(-2 * 3600);
    LaunchIntoPlay();
    ASSERT_TRUE(HasOfflinePanel()) << "the gameplay scene holds the offline earnings panel";
    EXPECT_FALSE(OfferShown());
    Json log = s.Send(R"({"cmd": "log"})");
    bool said = false;
    for (const Json& line : log["lines"])
        said = said || line["text"].get<std::string>().rfind("Offline earnings: the clock is earlier", 0) == 0;
    EXPECT_TRUE(said);
}

// The offer's rows (the title, the words, the time away and its paid part, the amount with its
// coin, the three ways to take it) each stand clear of the others and inside the window, and the
// window inside the screen, upright or on a landscape phone. Judged by the UI model's rectangles.
TEST_F(RewardsSimTest, TheOfferShowsEachRowClearOfTheOthersInsideItsWindow) {
    struct Box {
        double x, y, w, h;
        bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
        bool Holds(const Box& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    };
    const std::string window = "/GamePlay/Canvas/OfflineBonusManager/OfflinePanel/Window";
    const auto rect = [this](const std::string& object) {
        Json r = s.Send(Json{{"cmd", "rect"}, {"object", object}});
        EXPECT_EQ(r["ok"], true) << object << ": " << r.dump();
        return Box{r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
    };
    FirstSession();
    Clock(3 * 3600);
    LaunchIntoPlay();
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(s.Get(window + "/Away:Text.text"), "3 h away, paid for 1 h");
    struct Size {
        int width, height;
    };
    for (const Size& screen : {Size{1080, 1920}, Size{720, 1280}, Size{1688, 780}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        strata::Screen::SetSize(screen.width, screen.height);
        s.Run(0.1);
        const Box panel = rect(window);
        EXPECT_TRUE((Box{0, 0, static_cast<double>(screen.width), static_cast<double>(screen.height)}.Holds(panel)));
        std::vector<std::pair<std::string, Box>> rows;
        for (const char* row :
             {"Title", "Subtitle", "Away", "CoinIcon", "Amount", "VideoButton", "GemsButton", "CollectButton"}) {
            const Box box = rect(window + "/" + row);
            EXPECT_TRUE(panel.Holds(box)) << row << " reaches out of the window";
            for (const auto& [name, other] : rows)
                EXPECT_FALSE(box.Overlaps(other)) << row << " is drawn over " << name;
            rows.emplace_back(row, box);
        }
    }
    strata::Screen::ResetToDefault();
}

// ---- Rewarded videos: these need the ad manager and the analytics of the first scene ----

class RewardedVideoSimTest : public RewardsSimTest {
protected:
    void SetUp() override {
        LaunchIntoPlay();
        ASSERT_TRUE(Has("AdsManager") && Has("AnalyticEvents"))
            << "the first scene holds the ad manager and the analytics";
        ASSERT_TRUE(Has("RewardButton")) << "the gameplay scene holds the reward buttons";
        Json met =
            s.Send(Json{{"cmd", "run_until"}, {"path", "AdsManager._isAdLoaded"}, {"equals", true}, {"timeout", 10}});
        ASSERT_EQ(met["met"], true) << "a rewarded video loads";
        UseSpeedButton();
    }
    // The speed offer's own button when the scene has one; else the golden offer's button is
    // made a speed button, which pays and logs exactly as one.
    void UseSpeedButton() {
        if (!Exists(kSpeed) && Exists("RewardButton{myRewardType=GoldenBonus}")) {
            ASSERT_EQ(
                s.Send(
                    R"({"cmd": "set", "path": "RewardButton{myRewardType=GoldenBonus}.myRewardType", "value": "SpeedBonus"})")
                    ["ok"],
                true);
        }
    }
    static constexpr const char* kSpeed = "RewardButton{myRewardType=SpeedBonus}";
    // A speed reward button asks for the video; the ad is watched to the end.
    void WatchSpeedVideo(bool reward = true) {
        ASSERT_EQ(
            s.Send(Json{{"cmd", "call"}, {"path", "RewardButton{myRewardType=SpeedBonus}.WatchRewardedVideo"}})["ok"],
            true);
        s.Run(0.1);
        Json finished = s.Send(Json{{"cmd", "ads"}, {"action", "finish"}, {"reward", reward}});
        ASSERT_EQ(finished["ok"], true) << finished.dump();
        s.Run(0.1);
    }
    std::vector<Json> Events(const std::string& service, long long since = 0) {
        std::vector<Json> out;
        Json sent = s.Send(Json{{"cmd", "analytics"}, {"since", since}});
        for (const Json& e : sent["events"])
            if (e["service"] == service) out.push_back(e);
        return out;
    }
};

TEST_F(RewardedVideoSimTest, ASpeedRewardSendsItsEventsInOrder) {
    ASSERT_TRUE(Exists(kSpeed)) << "the gameplay scene holds the speed reward button";
    long long since = s.Send(R"({"cmd": "analytics"})")["next"].get<long long>();
    WatchSpeedVideo();
    for (const char* service : {"app_events", "analytics"}) {
        SCOPED_TRACE(service);
        std::vector<std::string> names;
        Json placement;
        for (const Json& e : Events(service, since)) {
            names.push_back(e["name"].get<std::string>());
            if (e["name"] == "ad_rewarded_shown") placement = e["params"]["placement"];
        }
        EXPECT_EQ(names,
                  (std::vector<std::string>{"ad_rewarded_shown", "bonus_speed_getEvent", "tog_timed_bonus_getEvent"}));
        EXPECT_EQ(placement, "Speed bonus");
    }
    EXPECT_EQ(s.Get("GameManager.tempBooster"), true);
}

TEST_F(RewardedVideoSimTest, ADisplayFailureDisablesTheRewardButtonsUntilTheNextLoad) {
    ASSERT_TRUE(Exists(kSpeed)) << "the gameplay scene holds the speed reward button";
    ASSERT_TRUE(Has("RvListManager")) << "the gameplay scene holds the reward button list";
    const std::string button = kSpeed;
    ASSERT_EQ(s.Get(button + ".rvLoaded"), true);
    ASSERT_EQ(s.Send(Json{{"cmd", "ads"}, {"action", "fail_next_show"}, {"kind", "rewarded"}, {"code", -23}})["ok"],
              true);
    ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", button + ".WatchRewardedVideo"}})["ok"], true);
    s.Run(0.1);
    EXPECT_EQ(s.Get(button + ".rvLoaded"), false);
    EXPECT_EQ(s.Get("AdsManager._isAdLoaded"), false);
    s.Run(1.0);  // the reload waits 1.5 s of game time
    EXPECT_EQ(s.Get(button + ".rvLoaded"), false);
    Json met = s.Send(Json{{"cmd", "run_until"}, {"path", button + ".rvLoaded"}, {"equals", true}, {"timeout", 5}});
    EXPECT_EQ(met["met"], true);
}

TEST_F(RewardedVideoSimTest, TheReturnFromARewardedVideoIsNotTimeAway) {
    ASSERT_TRUE(HasOfflinePanel()) << "the gameplay scene holds the offline earnings panel";
    ASSERT_TRUE(Exists(kSpeed)) << "the gameplay scene holds the speed reward button";
    ASSERT_EQ(s.Quit()["ok"], true);  // the next launch is a returning one
    LaunchIntoPlay();
    UseSpeedButton();
    ASSERT_EQ(s.Send(Json{
                  {"cmd", "run_until"}, {"path", "AdsManager._isAdLoaded"}, {"equals", true}, {"timeout", 10}})["met"],
              true);
    ASSERT_FALSE(OfferShown());
    ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", "RewardButton{myRewardType=SpeedBonus}.WatchRewardedVideo"}})["ok"],
              true);
    App("focus_lost");  // the video covers the game
    Clock(120);
    ASSERT_EQ(s.Send(Json{{"cmd", "ads"}, {"action", "finish"}, {"reward", true}})["ok"], true);
    s.Run(0.1);
    App("focus_gained");
    EXPECT_FALSE(OfferShown());
    App("focus_lost");
    Clock(120);
    App("focus_gained");
    EXPECT_TRUE(OfferShown()) << "the next return offers again";
}

TEST_F(RewardedVideoSimTest, TheHapticPulseReachesTheDeviceOnlyWithVibrationOn) {
    ASSERT_TRUE(Exists(kSpeed)) << "the gameplay scene holds the speed reward button";
    ASSERT_EQ(s.Send(R"({"cmd": "prefs_set", "key": "IsVibrationOn", "type": "int", "value": 0})")["ok"], true);
    long long since = s.Send(R"({"cmd": "vibrations"})")["next"].get<long long>();
    WatchSpeedVideo();
    EXPECT_TRUE(s.Send(Json{{"cmd", "vibrations"}, {"since", since}})["requests"].empty());

    ASSERT_EQ(s.Send(R"({"cmd": "prefs_set", "key": "IsVibrationOn", "type": "int", "value": 1})")["ok"], true);
    ASSERT_EQ(s.Send(Json{
                  {"cmd", "run_until"}, {"path", "AdsManager._isAdLoaded"}, {"equals", true}, {"timeout", 10}})["met"],
              true);
    WatchSpeedVideo();
    Json requests = s.Send(Json{{"cmd", "vibrations"}, {"since", since}})["requests"];
    ASSERT_EQ(requests.size(), 1u) << requests.dump();
    EXPECT_EQ(requests[0]["ms"], 5);
}

TEST_F(RewardedVideoSimTest, OnlyThePlainLevelUpClaimAsksForAnInterstitialAndOnlyWhenTunedTo) {
    ASSERT_TRUE(Has("LevelUpPanel")) << "the gameplay scene holds the level-up panel";
    auto asked = [&](long long since) {
        Json log = s.Send(Json{{"cmd", "log"}, {"since", since}});
        for (const Json& line : log["lines"])
            if (line["text"] == "int frequency false" || line["text"] == "Int frequency true") return true;
        return false;
    };
    auto claim = [&](const char* operation) {
        long long since = s.Send(R"({"cmd": "log"})")["next"].get<long long>();
        EXPECT_EQ(s.Send(R"({"cmd": "set", "path": "GameManager.totalDiamonds", "value": 100})")["ok"], true);
        EXPECT_EQ(s.Send(R"({"cmd": "call", "path": "GamePlayGui.LevelUpButtonClick"})")["ok"], true);
        EXPECT_EQ(s.Get("LevelUpPanel.gameObject.activeSelf"), true);
        EXPECT_EQ(s.Send(Json{{"cmd", "call"}, {"path", std::string("LevelUpPanel.") + operation}})["ok"], true);
        EXPECT_EQ(s.Get("LevelUpPanel.gameObject.activeSelf"), false);
        return asked(since);
    };
    EXPECT_TRUE(claim("ClosePanel"));
    EXPECT_FALSE(claim("GiveRewardWithGems"));
    EXPECT_FALSE(claim("GiveRewardWithRewardedVideo"));
    ASSERT_EQ(s.Send(R"({"cmd": "set", "path": "Preferences.interstital_levelup", "value": 0})")["ok"], true);
    EXPECT_FALSE(claim("ClosePanel"));
}

}  // namespace
