// The gameplay screen played through the automation protocol: presses on the upgrade cards,
// the limits that turn a price into "MAX", the pop-up stack, the level bar's length from the
// fill kept since the last run, the hiring placements, and the settings across a restart with
// what reaches the device.
#include "SceneTest.h"

#include "game/ui/UiAnalytics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 30.0;
const std::string kCanvas = "/GamePlay/Canvas/";
const std::string kCards = kCanvas + "UpgradeBar/";

// Builds money as the game reports it, in steps of a thousand: Amount(1.5, 1) is 1500 and
// Amount(1.0, 3) is a thousand million.
Json Amount(double value, int prefix = 0) { return Json{{"value", value}, {"moneyPrefix", prefix}}; }

class ScreensTest : public SceneTest {
protected:
    ScreensTest() : SceneTest(0.2) {}
    ~ScreensTest() override { UiAnalytics::upgradePressed = nullptr; }

    // Money set as a trip would leave it, with the screen told.
    void HaveMoney(const Json& amount) {
        Set("GameManager.totalMoney", amount);
        Call("GamePlayGui.UpdateMoney");
    }
    std::string Text(const std::string& object) { return s.Get(object + ":Text.text").get<std::string>(); }
    bool Active(const std::string& object) { return s.Get(object + ".activeSelf") == true; }
    bool Interactable(const std::string& card) { return s.Get(kCards + card + ":Button.interactable") == true; }
    float Scale(const std::string& card) { return s.Get(kCards + card + ".transform.localScale")[0].get<float>(); }
};

// ---- Upgrade cards ----

TEST_F(ScreensTest, APressOnACardThatCanBePaidBuysAndShowsTheNewPriceLevelAndMoney) {
    // The prices of the code's own tuning, as a launch that fetches nothing has them.
    LaunchIntoPlay(Json{{"remote", {{"status", "error"}}}});
    HaveMoney(Amount(2000.0));
    ASSERT_TRUE(Interactable("EarningButton"));
    Press(kCards + "EarningButton");
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 2);
    EXPECT_EQ(Text(kCards + "EarningButton/Level"), "Lvl. 2");
    EXPECT_EQ(Text(kCards + "EarningButton/PricePill/PriceText"), "1.3K");
    EXPECT_EQ(s.Get("GameManager.totalMoney"), Amount(1.5, 1));
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "1.5K");
    EXPECT_EQ(Text(kCards + "SpeedButton/Level"), "Lvl. 1") << "the other cards stay as they were";
}

TEST_F(ScreensTest, APressOnACardThatCannotBePaidOnlyBounces) {
    LaunchIntoPlay();
    // 600 covers the price of 500, so the card becomes pressable. The money is then lowered
    // without telling the screen, which leaves a pressable card that cannot be paid.
    HaveMoney(Amount(600.0));
    Set("GameManager.totalMoney", Amount(100.0));  // gone before the card heard of it
    Press(kCards + "EarningButton");
    EXPECT_GT(Scale("EarningButton"), 1.0f) << "the bounce";
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 1);
    EXPECT_EQ(s.Get("GameManager.totalMoney"), Amount(100.0));
    EXPECT_EQ(Text(kCards + "EarningButton/PricePill/PriceText"), "500");
    s.Run(0.5);
    EXPECT_FLOAT_EQ(Scale("EarningButton"), 1.0f);

    // A card that takes no presses does not even bounce.
    Call("GamePlayGui.UpdateMoney");
    ASSERT_FALSE(Interactable("EarningButton"));
    // The press command still answers ok on a card that is not interactable, so only the scale and
    // the index can show that nothing happened.
    Press(kCards + "EarningButton");
    EXPECT_FLOAT_EQ(Scale("EarningButton"), 1.0f);
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 1);
}

TEST_F(ScreensTest, HiringShowsMaxRightAfterThePurchaseThatReachesTheCap) {
    LaunchIntoPlay();
    // The game starts with one employee, so a cap of 2 is reached by a single purchase.
    Set("WorkerManager.maxEmployeesToUnlock", 2);
    HaveMoney(Amount(1.0, 3));
    Press(kCards + "HireButton");
    EXPECT_EQ(s.Get("GameManager.totalEmployeesUnlocked"), 2);
    EXPECT_EQ(Text(kCards + "HireButton/PricePill/PriceText"), "MAX");
    EXPECT_EQ(Text(kCards + "HireButton/Level"), "Lvl. 2");
    EXPECT_FALSE(Interactable("HireButton"));
}

TEST_F(ScreensTest, SpeedShowsMaxOnlyAfterTheNextPressFindsTheLimitAndThatPressIsFree) {
    LaunchIntoPlay();
    // Low enough that one upgrade still goes through and the second press meets the limit.
    Set("GameManager.employeeMaxSpeed", 2.05);
    HaveMoney(Amount(1.0, 3));
    Press(kCards + "SpeedButton");
    EXPECT_EQ(s.Get("GameManager.speedIndex"), 2);
    // Unlike hiring, the speed card does not notice the limit at the purchase; it still shows a
    // price and can be pressed.
    EXPECT_NE(Text(kCards + "SpeedButton/PricePill/PriceText"), "MAX");
    ASSERT_TRUE(Interactable("SpeedButton"));
    Json money = s.Get("GameManager.totalMoney");
    Press(kCards + "SpeedButton");
    EXPECT_EQ(Text(kCards + "SpeedButton/PricePill/PriceText"), "MAX");
    EXPECT_EQ(s.Get("GameManager.isSpeedMax"), true);
    // The press that finds the limit takes no money and leaves the index at 2.
    EXPECT_EQ(s.Get("GameManager.totalMoney"), money);
    EXPECT_EQ(s.Get("GameManager.speedIndex"), 2);
    EXPECT_FALSE(Interactable("SpeedButton"));
}

TEST_F(ScreensTest, TheHiringPlacementIsSentAtLevelsOneAndSixOnly) {
    std::vector<std::string> placements;
    // Installed before the launch and holding a reference to the local list, which is why the
    // fixture's destructor has to clear it.
    UiAnalytics::upgradePressed = [&](const std::string& p) { placements.push_back(p); };
    LaunchIntoPlay();
    for (int i = 0; i < 7; ++i) {
        // The price rises with each hire, so the money is topped up before every press.
        HaveMoney(Amount(1.0, 4));
        Press(kCards + "HireButton");
    }
    // Seven purchases take the index from 1 to 8, so the presses were made at levels 1 to 7, and
    // only those at 1 and 6 sent a placement.
    EXPECT_EQ(s.Get("GameManager.countIndex"), 8);
    EXPECT_EQ(placements, (std::vector<std::string>{"hire_upgrade_1", "hire_upgrade_6"}));
}

TEST_F(ScreensTest, TheHiringPlacementsReachTheAnalyticsAtLevelsOneAndSix) {
    LaunchIntoPlay();
    long long since = s.Send(R"({"cmd": "analytics"})")["next"].get<long long>();
    for (int i = 0; i < 7; ++i) {
        HaveMoney(Amount(1.0, 4));
        Press(kCards + "HireButton");
    }
    // A set, because the same placement may turn up in more than one event; the test above checks
    // the order and the number of calls.
    std::set<std::string> placements;
    const Json sent = s.Send(Json{{"cmd", "analytics"}, {"since", since}});
    for (const Json& e : sent["events"]) {
        // Compares only the start of the name and collects string parameters under whatever key
        // they have, so the test depends on the placement values and not on how the event is laid
        // out.
        if (e["name"].get<std::string>().rfind("upgrade_pressed", 0) != 0) continue;
        for (const auto& [key, value] : e["params"].items())
            if (value.is_string()) placements.insert(value.get<std::string>());
    }
    EXPECT_EQ(placements, (std::set<std::string>{"hire_upgrade_1", "hire_upgrade_6"}));
}

// ---- The pop-up stack ----

TEST_F(ScreensTest, APanelOpenOverTheMineTakesThePressesAndHidesTheBonuses) {
    LaunchIntoPlay();
    Press(kCanvas + "Hud/SettingsButton");
    EXPECT_TRUE(Active(kCanvas + "SettingsPanel"));
    EXPECT_FALSE(Active(kCanvas + "BonusesPanel"));
    Press(kCanvas + "Hud/ShopButton");  // under the dimmed screen
    EXPECT_FALSE(Active(kCanvas + "ShopPanel"));
    Press(kCanvas + "SettingsPanel/Card/CloseButton");
    EXPECT_FALSE(Active(kCanvas + "SettingsPanel"));
    EXPECT_TRUE(Active(kCanvas + "BonusesPanel"));
    EXPECT_EQ(s.Get("GamePlayGui.uiStack"), Json::array());
}

TEST_F(ScreensTest, TheVipDoesNotOpenOverTheLevelUpPanel) {
    LaunchIntoPlay();
    Call("GamePlayGui.LevelUpButtonClick");
    // The call itself is accepted; the refusal shows only in the panel staying hidden while the
    // level-up panel remains.
    Call("GamePlayGui.ShowVipPanel");
    EXPECT_FALSE(Active(kCanvas + "VipPanel"));
    EXPECT_TRUE(Active(kCanvas + "LevelUpPanel"));
    EXPECT_FALSE(Active(kCanvas + "BonusesPanel"));
}

TEST_F(ScreensTest, TheNotEnoughPanelsShopOpensOverTheLevelUpPanelAndClosesBackToIt) {
    LaunchIntoPlay();
    Call("GamePlayGui.LevelUpButtonClick");
    Call("GamePlayGui.ShowNotEnoughPanel");
    s.Run(0.5);
    Press(kCanvas + "NotEnoughPanel/Card/ShopButton");
    EXPECT_FALSE(Active(kCanvas + "NotEnoughPanel"));
    // The shop takes the place of both panels on screen, but the level-up panel is only hidden: it
    // comes back when the shop closes.
    EXPECT_FALSE(Active(kCanvas + "LevelUpPanel"));
    EXPECT_TRUE(Active(kCanvas + "ShopPanel"));
    s.Run(0.5);
    Call(kCanvas + "ShopPanel:BasePanel.ClosePanel");
    EXPECT_TRUE(Active(kCanvas + "LevelUpPanel"));
    EXPECT_FALSE(Active(kCanvas + "BonusesPanel"));
    // Closes the level-up panel, the last one open, and that brings the bonuses back.
    Call("GamePlayGui.HidePopUp");
    EXPECT_TRUE(Active(kCanvas + "BonusesPanel"));
}

TEST_F(ScreensTest, TheNextWorldButtonGoesThroughEveryWorldAndBackToTheFirst) {
    LaunchIntoPlay();
    const int worlds = s.Get("GameManager.maxWorlds").get<int>();
    ASSERT_GE(worlds, 2);
    for (int step = 1; step <= worlds; ++step) {
        const int expected = step % worlds;
        SCOPED_TRACE(expected);
        Call("GamePlayGui.ShowNextWorldPanel");
        EXPECT_FALSE(Active(kCanvas + "Hud"));
        Press(kCanvas + "NextWorldPanel/NextWorldButton");
        s.Run(0.2);  // through the reset scene
        Json back = s.Send(
            Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
        ASSERT_EQ(back["met"], true);
        EXPECT_EQ(s.Get("GameManager.currentWorldIndex"), expected);
        EXPECT_TRUE(Active(kCanvas + "Hud"));
    }
}

// ---- The level bar ----

// Game seconds from the frame that brought the gameplay scene in to the one that showed the button.
double LevelBarSeconds(SimSession& s, float storedFill) {
    s.Send(Json{{"cmd", "prefs_set"}, {"key", "LevelFillBarProgress"}, {"type", "float"}, {"value", storedFill}});
    s.Launch();
    double started = -1.0;
    for (int i = 0; i < 600 && started < 0; ++i) {
        double before = s.Get("Time.time").get<double>();
        s.Run(kFrame);
        if (s.Send(R"({"cmd": "scene"})")["active"] == "GamePlay") started = before;
    }
    Json met = s.Send(Json{{"cmd", "run_until"},
                           {"path", "/GamePlay/Canvas/LevelBar/LevelButton.activeSelf"},
                           {"equals", true},
                           {"timeout", 40}});
    double full = met["met"] == true ? s.Get("Time.time").get<double>() : -1.0;
    s.Quit();
    return started < 0 || full < 0 ? -1.0 : full - started;
}

TEST_F(ScreensTest, TheLevelBarTakesItsTimeFromTheFillKeptSinceTheLastRun) {
    struct Case {
        float stored;
        double seconds;
    };
    // The expected times fit 3 s for every tenth still to fill, with a begun tenth counted whole.
    // A fill of 0.55 leaves 0.45, taken as five tenths, so 15 s; 0.99 leaves one begun tenth, so 3
    // s; 0.05 leaves ten, so 30 s.
    for (Case c : {Case{0.05f, 30}, Case{0.1f, 27}, Case{0.55f, 15}, Case{0.99f, 3}})
        EXPECT_NEAR(LevelBarSeconds(s, c.stored), c.seconds, 3 * kFrame) << c.stored;
}

TEST_F(ScreensTest, ABarLeftUnfinishedIsKeptAcrossAQuit) {
    LaunchIntoPlay();
    // Long enough for the fill to grow past 0.05, so the value saved below cannot be mistaken for
    // an empty bar.
    s.Run(6.0);
    float fill = s.Get("/GamePlay/Canvas/LevelBar/FillBar/Fill:Image.fillAmount").get<float>();
    ASSERT_GT(fill, 0.05f);
    ASSERT_EQ(s.Quit()["ok"], true);
    // With "persisted" the answer comes from what was saved, not from the values of a running
    // game, so it can be asked after the quit.
    Json saved = s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"];
    EXPECT_NEAR(saved["LevelFillBarProgress"]["value"].get<double>(), fill, 0.01);
}

// ---- Settings and the device ----

TEST_F(ScreensTest, TheSettingsSwitchesSurviveARestart) {
    LaunchIntoPlay();
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.5);
    for (const char* row : {"MusicRow", "SoundRow", "VibrationRow"})
        Press(kCanvas + "SettingsPanel/Card/" + row + "/Toggle");
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["volume"], 0.0);
    ASSERT_EQ(s.Quit()["ok"], true);
    Json saved = s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"];
    for (const char* key : {"IsMusicOn", "IsSoundOn", "IsVibrationOn"}) EXPECT_EQ(saved[key]["value"], 0) << key;

    LaunchIntoPlay();
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["volume"], 0.0) << "quiet from the start";
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.5);
    for (const char* row : {"MusicRow", "SoundRow", "VibrationRow"})
        EXPECT_EQ(s.Get(kCanvas + "SettingsPanel/Card/" + row + "/Toggle:Toggle.isOn"), false) << row;
    Press(kCanvas + "SettingsPanel/Card/MusicRow/Toggle");
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["volume"], 1.0);
}

TEST_F(ScreensTest, WithVibrationOffNoRequestReachesTheDevice) {
    LaunchIntoPlay();
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.5);
    Press(kCanvas + "SettingsPanel/Card/VibrationRow/Toggle");
    // Marked after the switch was pressed, so anything the press itself caused is left out.
    long long since = s.Send(R"({"cmd": "vibrations"})")["next"].get<long long>();
    Call("SoundManager.PlayVibration", Json::array({1, "Light"}));
    // Both ways to ask for a pulse are tried, since each of them has to respect the switch.
    Call("vibrationManager.vibration", Json::array({5, "Medium"}));
    EXPECT_EQ(s.Send(Json{{"cmd", "vibrations"}, {"since", since}})["requests"], Json::array());
    Press(kCanvas + "SettingsPanel/Card/VibrationRow/Toggle");
    Call("vibrationManager.vibration", Json::array({5.9, "Heavy"}));
    Json requests = s.Send(Json{{"cmd", "vibrations"}, {"since", since}})["requests"];
    // Still counted from the first mark, so this one request also proves that the two earlier
    // calls sent nothing, and that turning the switch back on sends no pulse.
    ASSERT_EQ(requests.size(), 1u);
    // The fraction is cut off, not rounded: 5.9 becomes 5 ms.
    EXPECT_EQ(requests[0]["ms"], 5);
}

}  // namespace
