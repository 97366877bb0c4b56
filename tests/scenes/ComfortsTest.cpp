// The player's comforts on the gameplay screen, played through the automation protocol: the
// number notation of the settings, the x1 / x10 / Max switch of the upgrade bar and the desktop's
// keys for the upgrades, the shop and the sound.
#include "SceneTest.h"

#include "engine/input/InputFeed.h"
#include "game/economy/Money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

// Plays a simulated session through presses, keys, direct calls and edits of the save, then checks
// the texts, game fields and saved preferences that result. Most tests launch into play, stop the
// mine's time and set an exact amount of money, so that the figures depend on the test's own
// steps. Those that check what is kept quit the session and launch it again; those that check how
// an old or damaged save is read write the preferences before the launch. Short runs after a
// change give the screen time to follow.
const std::string kCanvas = "/GamePlay/Canvas/";
const std::string kCards = kCanvas + "UpgradeBar/";
const std::string kSettings = kCanvas + "SettingsPanel/Card/";

// An amount is a value and a power of 1000: Amount(12.34, 2) stands for 12,340,000, and without a
// prefix the value is taken as it is.
Json Amount(double value, int prefix = 0) { return Json{{"value", value}, {"moneyPrefix", prefix}}; }
// Turns an amount into one number, so that amounts with different prefixes can be compared or
// added: 1.5 with prefix 1 gives 1500.
double Plain(const Json& money) {
    return money["value"].get<double>() * std::pow(1000.0, money["moneyPrefix"].get<int>());
}

class ComfortsTest : public SceneTest {
protected:
    ComfortsTest() : SceneTest(0.2) {}

    // Money set as a trip would leave it, with the screen told; the mine's own trips kept out.
    void HaveMoney(SimSession& session, const Json& amount) {
        // Setting the field alone does not count on the screen noticing: the display is told next,
        // and the short run lets the texts and buttons catch up before a test reads them.
        Set(session, "GameManager.totalMoney", amount);
        Ok(session, Json{{"cmd", "call"}, {"path", "GamePlayGui.UpdateMoney"}});
        session.Run(0.05);
    }
    void HaveMoney(const Json& amount) { HaveMoney(s, amount); }
    std::string Text(const std::string& object) { return s.Get(object + ":Text.text").get<std::string>(); }
    bool Interactable(const std::string& card) { return s.Get(kCards + card + ":Button.interactable") == true; }
    // Gives a null value for a key that is not in the save, so comparing it with a number fails
    // the check instead of throwing.
    Json Pref(const std::string& key) {
        const Json keys = s.Send(R"({"cmd": "prefs"})")["keys"];
        return keys.contains(key) ? keys[key]["value"] : Json();
    }
    // One key going down in the next frame, as the desktop client feeds it.
    void Key(KeyCode key) {
        InputFrame frame;
        frame.keysDown.push_back(key);
        frame.keysHeld.push_back(key);
        InputFeed::Feed(std::move(frame));
        // The empty frame that follows holds no keys, so the key is let go again and does not stay
        // down for the rest of the run.
        InputFeed::Feed(InputFrame{});
        s.Run(0.1);
    }
    // The miners stop paying, so that only what a test does moves the money.
    void StillMine(SimSession& session) { Set(session, "Time.timeScale", 0.0); }
};

// ---- Number notation ----

TEST_F(ComfortsTest, TheNumbersRowStepsThroughTheNotationsAndEveryHudAmountFollows) {
    LaunchIntoPlay();
    // 12.34 with prefix 2 is 12,340,000, which the three notations show as 12.3M, 1.23e7 and
    // 12.3e6.
    HaveMoney(Amount(12.34, 2));
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "12.3M") << "letters by default, as the money text is";
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.5);
    EXPECT_EQ(Text(kSettings + "NumbersRow/Value/Text"), "Letters");

    Press(kSettings + "NumbersRow");
    s.Run(0.05);
    EXPECT_EQ(Text(kSettings + "NumbersRow/Value/Text"), "Scientific");
    EXPECT_EQ(Pref("NumberNotation"), 1);
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "1.23e7");
    EXPECT_EQ(Text(kCards + "EarningButton/PricePill/PriceText"), "500") << "below 1000 an amount reads the same";

    Press(kSettings + "NumbersRow");
    s.Run(0.05);
    EXPECT_EQ(Text(kSettings + "NumbersRow/Value/Text"), "Engineering");
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "12.3e6");
    // The third press wraps round to letters, which is stored as 0.
    Press(kSettings + "NumbersRow");
    s.Run(0.05);
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "12.3M");
    EXPECT_EQ(Pref("NumberNotation"), 0);
}

TEST_F(ComfortsTest, TheNotationIsKeptAcrossARestartAndAnOutsideEditShowsAtOnce) {
    LaunchIntoPlay();
    // Writes the preference directly instead of pressing the settings row; 2 is the engineering
    // notation, so 1500 reads as 1.50e3.
    Ok(Json{{"cmd", "prefs_set"}, {"key", "NumberNotation"}, {"type", "int"}, {"value", 2}});
    HaveMoney(Amount(1.5, 1));
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "1.50e3");
    ASSERT_EQ(s.Quit()["ok"], true);
    // Asks for the persisted preferences, to show that the notation reached the save and not just
    // the running session.
    EXPECT_EQ(s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"]["NumberNotation"]["value"], 2);

    LaunchIntoPlay();
    s.Run(0.1);
    // The same text after the restart needs both the notation and the 1500 of money to have come
    // back.
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "1.50e3");
    Ok(Json{{"cmd", "prefs_set"}, {"key", "NumberNotation"}, {"type", "int"}, {"value", 0}});
    s.Run(0.05);
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "1.5K");
}

// ---- Buy x1 / x10 / Max ----

TEST_F(ComfortsTest, TenAtOnceCostsAndLeavesExactlyWhatTenSinglePressesDo) {
    // The state an earning upgrade is compared by: the money left, the next price, the amount
    // earned, the level and the update factor. Both ways of buying must agree on all five.
    const char* fields[] = {"totalMoney", "currentEarningUpgradePrice", "currentEarningAmount", "earningIndex",
                            "timeToUpdateEarningFactor"};
    // Ten single presses on a new game...
    LaunchIntoPlay();
    StillMine(s);
    HaveMoney(Amount(5.0, 2));
    for (int i = 0; i < 10; ++i) Press(kCards + "EarningButton");
    Json single;
    for (const char* field : fields) single[field] = s.Get(std::string("GameManager.") + field);
    // The level starts at 1, so ten presses that all went through make 11; a lower number would
    // mean that the money ran out or a press was lost.
    ASSERT_EQ(single["earningIndex"], 11);
    ASSERT_EQ(s.Quit()["ok"], true);
    // Clears the save, or the second launch would carry on from level 11 instead of starting the
    // same new game.
    Ok(Json{{"cmd", "prefs_delete"}, {"all", true}});

    // ...and one press at x10 on the same new game.
    LaunchIntoPlay();
    StillMine(s);
    HaveMoney(Amount(5.0, 2));
    Press(kCards + "BuyAmount");
    s.Run(0.05);
    EXPECT_EQ(Text(kCards + "BuyAmount/Label"), "x10");
    EXPECT_EQ(Text(kCards + "EarningButton/Level"), "Lvl. 1 +10");
    // The pill shows what the ten cost together: what the single presses took.
    const Json left = single["totalMoney"];
    // Works out the cost as 5M less what the single presses left. The pill is read before the x10
    // press, since buying changes the price it shows.
    const Money spent = Money(5.0, MoneyPrefix::M) -
                        Money(left["value"].get<double>(), static_cast<MoneyPrefix>(left["moneyPrefix"].get<int>()));
    EXPECT_EQ(Text(kCards + "EarningButton/PricePill/PriceText"), spent.ToString());
    Press(kCards + "EarningButton");
    // Compared exactly, with no tolerance: the lot has to end on the same rounded values as ten
    // separate purchases.
    for (const char* field : fields) EXPECT_EQ(s.Get(std::string("GameManager.") + field), single[field]) << field;
}

TEST_F(ComfortsTest, TenThatCannotAllBePaidBuyNothing) {
    LaunchIntoPlay();
    StillMine(s);
    HaveMoney(Amount(3.0, 1));  // pays for one or two, not for ten
    Press(kCards + "BuyAmount");
    s.Run(0.05);
    EXPECT_FALSE(Interactable("EarningButton"));
    const Json money = s.Get("GameManager.totalMoney");
    Call("BuyAmountSwitch.BuyEarning");  // even asked directly: the whole lot is checked first
    Press(kCards + "EarningButton");
    // Neither way in may buy part of the lot: with 3000 a first upgrade could be paid for, yet the
    // money and the level stay as they were.
    EXPECT_EQ(s.Get("GameManager.totalMoney"), money);
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 1);
}

TEST_F(ComfortsTest, MaxBuysWhatTheMoneyPaysForAndStopsAtTheHiringCap) {
    LaunchIntoPlay();
    StillMine(s);
    // A low cap together with 1.0 at prefix 4, a million million, makes the cap and not the money
    // end the purchase: from 1 to 4 is three more.
    Set("WorkerManager.maxEmployeesToUnlock", 4);
    HaveMoney(Amount(1.0, 4));
    // Two presses step the switch from x1 past x10 to Max.
    Press(kCards + "BuyAmount");
    Press(kCards + "BuyAmount");
    s.Run(0.05);
    EXPECT_EQ(Text(kCards + "BuyAmount/Label"), "Max");
    EXPECT_EQ(Text(kCards + "HireButton/Level"), "Lvl. 1 +3") << "three more reach the cap of four";
    Press(kCards + "HireButton");
    EXPECT_EQ(s.Get("GameManager.totalEmployeesUnlocked"), 4);
    EXPECT_EQ(s.Get("GameManager.isEmployeeCountMax"), true);
    EXPECT_EQ(Text(kCards + "HireButton/PricePill/PriceText"), "MAX");

    // Money for a few earning upgrades only: Max buys as many as it shows, and what is left does
    // not pay for one more.
    HaveMoney(Amount(3.0, 1));
    const std::string shown = Text(kCards + "EarningButton/Level");
    // rfind from position 0 tests how the text starts. That start is 8 characters long, so the
    // count begins at index 8: "Lvl. 1 +3" would give 3.
    ASSERT_EQ(shown.rfind("Lvl. 1 +", 0), 0u) << shown;
    const int count = std::stoi(shown.substr(8));
    EXPECT_GE(count, 1);
    EXPECT_LT(count, 10) << "3K is not a fortune";
    Press(kCards + "EarningButton");
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 1 + count);
    EXPECT_GE(Plain(s.Get("GameManager.totalMoney")), 0.0);
    // Both sides are turned into plain numbers first, as the money and the price may carry
    // different prefixes: 900 is less than 1.2 at prefix 1, though 900 is the larger value.
    EXPECT_LT(Plain(s.Get("GameManager.totalMoney")), Plain(s.Get("GameManager.currentEarningUpgradePrice")));
    const std::string after = "Lvl. " + std::to_string(1 + count);
    EXPECT_EQ(Text(kCards + "EarningButton/Level"), after) << "nothing more is affordable";

    // Back at x1 the cards are the plain upgrade cards again.
    Press(kCards + "BuyAmount");
    s.Run(0.05);
    EXPECT_EQ(Text(kCards + "BuyAmount/Label"), "x1");
    EXPECT_EQ(Text(kCards + "EarningButton/Level"), after);
}

// ---- Desktop keys ----

TEST_F(ComfortsTest, NumberKeysPressTheUpgradeCardsOnlyWhereAFingerCould) {
    LaunchIntoPlay();
    StillMine(s);
    HaveMoney(Amount(1.0, 3));
    Key(KeyCode::Alpha1);
    Key(KeyCode::Alpha2);
    Key(KeyCode::Alpha3);
    // One level up from 1 for each card. A key that repeated during the 0.1 seconds Key() runs
    // would show here as more than 2.
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 2);
    EXPECT_EQ(s.Get("GameManager.speedIndex"), 2);
    EXPECT_EQ(s.Get("GameManager.countIndex"), 2);

    // Under an open panel the cards cannot be reached, so their keys do nothing.
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.5);
    // There is still plenty of money from before, so it is the open panel that keeps the key from
    // buying.
    Key(KeyCode::Alpha1);
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 2);
    Call("GamePlayGui.CloseTopPanel");
    s.Run(0.5);

    // Nor does a card that takes no presses.
    HaveMoney(Amount(1.0));
    Key(KeyCode::Alpha1);
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 2);
}

TEST_F(ComfortsTest, SOpensTheShopAndMFlipsTheSoundOffAndOn) {
    LaunchIntoPlay();
    Key(KeyCode::S);
    EXPECT_EQ(s.Get("GamePlayGui.uiStack"), Json::array({kCanvas + "ShopPanel"}));
    Call("GamePlayGui.CloseTopPanel");
    s.Run(0.5);

    Key(KeyCode::M);
    // Checks the saved setting and the audio volume side by side, since either could change
    // without the other.
    EXPECT_EQ(Pref("IsMusicOn"), 0);
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["volume"], 0.0);
    Key(KeyCode::M);
    EXPECT_EQ(Pref("IsMusicOn"), 1);
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["volume"], 1.0);
}

}  // namespace

// ---- About ----

namespace {

TEST_F(ComfortsTest, AboutOpensOverTheSettingsWithTheVersionAndTheLicencesAndClosesBackToThem) {
    LaunchIntoPlay();
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.5);
    Press(kSettings + "AboutButton");
    s.Run(0.5);
    EXPECT_EQ(s.Get("GamePlayGui.uiStack"), Json::array({kCanvas + "SettingsPanel", kCanvas + "AboutPanel"}));
    // The settings are hidden under the page but keep their place on the stack, which is how
    // closing the page can bring them back.
    EXPECT_EQ(s.Get(kCanvas + "SettingsPanel.activeSelf"), false);
    const std::string content = kCanvas + "AboutPanel/Card/Scroll/Viewport/Content/";
    // A result of 0 from rfind means the text starts with the name; the version after it is left
    // open, so a new one does not break the test.
    EXPECT_EQ(Text(content + "Version").rfind("Strata ", 0), 0u);
    EXPECT_EQ(Text(content + "DataFolder"), "Kept on this device") << "the simulator keeps no folder";
    const std::string libraries = Text(content + "Libraries");
    for (const char* library :
         {"SQLite", "SDL2", "nlohmann/json", "{fmt}", "GLM", "date", "tweeny", "stb", "libcurl", "Comfortaa"})
        EXPECT_NE(libraries.find(library), std::string::npos) << library;
    EXPECT_NE(Text(content + "Development").find("GoogleTest"), std::string::npos);
    EXPECT_NE(Text(content + "Keys").find("F11"), std::string::npos);

    Press(kCanvas + "AboutPanel/Card/CloseButton");
    s.Run(0.5);
    EXPECT_EQ(s.Get("GamePlayGui.uiStack"), Json::array({kCanvas + "SettingsPanel"}));
    EXPECT_EQ(s.Get(kCanvas + "SettingsPanel.activeSelf"), true);
    // The page asks for no more room on the stack than it took.
    EXPECT_EQ(s.Get("GamePlayGui.canShowStore"), false);
}

}  // namespace

// ---- First-session hints ----

namespace {

TEST_F(ComfortsTest, TheHandPointsAtTheFirstPayableUpgradeThenTheMineHintWaitsForATapAndNeitherComesBack) {
    LaunchIntoPlay();
    StillMine(s);
    // Starts from no money at all, so that the hand's first appearance can be tied to the amount
    // set next.
    HaveMoney(Amount(0.0));
    EXPECT_EQ(s.Get("FirstSessionHints.shownHand"), -1) << "nothing to point at without money";
    // 600 covers the first earning upgrade at 500. Hand 0 is the one on the earning card, as the
    // check of its object below confirms; -1 means no hand.
    HaveMoney(Amount(600.0));
    EXPECT_EQ(s.Get("FirstSessionHints.shownHand"), 0);
    EXPECT_EQ(s.Get(kCards + "EarningButton/HintHand.activeSelf"), true);
    EXPECT_EQ(s.Get(kCanvas + "Hints/MineHint.activeSelf"), false);

    // A panel over the screen hides the hand.
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.1);
    EXPECT_EQ(s.Get("FirstSessionHints.shownHand"), -1);
    Call("GamePlayGui.CloseTopPanel");
    s.Run(0.5);
    EXPECT_EQ(s.Get("FirstSessionHints.shownHand"), 0);

    // The first purchase (here the speed upgrade) ends it for good; the mine hint follows.
    Press(kCards + "SpeedButton");
    s.Run(0.1);
    EXPECT_EQ(Pref("HintFirstUpgradeDone"), 1);
    EXPECT_EQ(s.Get("FirstSessionHints.shownHand"), -1);
    EXPECT_EQ(s.Get(kCanvas + "Hints/MineHint.activeSelf"), true);

    // The tap on the mine (the tap boost it starts) ends the second.
    Set("GameManager.isTap", true);
    s.Run(0.1);
    EXPECT_EQ(Pref("HintTapMineDone"), 1);
    EXPECT_EQ(s.Get(kCanvas + "Hints/MineHint.activeSelf"), false);

    // Kept in the save: a later session with money shows neither.
    ASSERT_EQ(s.Quit()["ok"], true);
    EXPECT_EQ(s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"]["HintFirstUpgradeDone"]["value"], 1);
    LaunchIntoPlay();
    StillMine(s);
    // 5000 is well above the 600 that brought out the hand earlier, so a lack of money cannot be
    // why it stays away.
    HaveMoney(Amount(5.0, 1));
    EXPECT_EQ(s.Get("FirstSessionHints.shownHand"), -1);
    EXPECT_EQ(s.Get(kCanvas + "Hints/MineHint.activeSelf"), false);
}

TEST_F(ComfortsTest, ASaveThatHadBoughtBeforeTheHintsExistedGetsNoHand) {
    // Levels above 1 mean the first purchase is long done.
    Ok(Json{{"cmd", "prefs_set"}, {"key", "IsFirstTimeStart"}, {"type", "int"}, {"value", 1}});
    Ok(Json{{"cmd", "prefs_set"}, {"key", "MultiplyFactorEarningIndex"}, {"type", "int"}, {"value", 4}});
    Ok(Json{{"cmd", "prefs_set"}, {"key", "MultiplyFactorSpeedIndex"}, {"type", "int"}, {"value", 1}});
    Ok(Json{{"cmd", "prefs_set"}, {"key", "MultiplyFactorCountIndex"}, {"type", "int"}, {"value", 1}});
    LaunchIntoPlay();
    StillMine(s);
    HaveMoney(Amount(5.0, 1));
    EXPECT_EQ(s.Get("FirstSessionHints.shownHand"), -1);
    // The hint is marked as done in the save although nothing was bought in this session.
    EXPECT_EQ(Pref("HintFirstUpgradeDone"), 1);
}

}  // namespace

// ---- Statistics ----

namespace {

TEST_F(ComfortsTest, StatisticsCountTheTripsTheMoneyAndThePlayTimeMinuteByMinuteAndKeepThemInTheSave) {
    LaunchIntoPlay();
    // 130 seconds make two whole minutes and 10 seconds of a third, which gives the three entries
    // expected below.
    s.Run(130);
    const long long trips = s.Get("PlayStatistics.trips").get<long long>();
    EXPECT_GT(trips, 5);
    // Nothing was bought: every coin earned is a trip's 500, and all of it is still there.
    EXPECT_DOUBLE_EQ(Plain(s.Get("PlayStatistics.moneyEarned")), 500.0 * static_cast<double>(trips));
    EXPECT_DOUBLE_EQ(Plain(s.Get("PlayStatistics.moneyEarned")), Plain(s.Get("GameManager.totalMoney")));
    // The launch itself plays for a moment before the run, so a little more than 130 seconds is
    // expected, give or take one.
    EXPECT_NEAR(s.Get("PlayStatistics.playSeconds").get<double>(), 130.3, 1.0);
    const Json minutes = s.Get("PlayStatistics.incomeLastHour");
    ASSERT_EQ(minutes.size(), 3u) << "two whole minutes and the one under way";
    double sum = 0.0, best = 0.0;
    for (const Json& m : minutes) {
        // The minutes add up to the whole income because the session is shorter than the hour that
        // the list covers.
        sum += Plain(m);
        best = std::max(best, Plain(m));
    }
    EXPECT_DOUBLE_EQ(sum, Plain(s.Get("PlayStatistics.moneyEarned")));
    // The best is taken over the same three entries, the unfinished minute included.
    EXPECT_DOUBLE_EQ(Plain(s.Get("PlayStatistics.bestIncomePerMinute")), best);

    // A purchase is no income.
    const Json earned = s.Get("PlayStatistics.moneyEarned");
    Press(kCards + "EarningButton");
    EXPECT_EQ(s.Get("PlayStatistics.moneyEarned"), earned);

    ASSERT_EQ(s.Quit()["ok"], true);
    const Json kept = s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"];
    EXPECT_EQ(kept["StatsTrips"]["value"], trips);
    for (const char* key :
         {"StatsMoneyEarned", "StatsPlaySeconds", "StatsBestIncomePerMinute", "StatsIncomeLastHour", "StatsGemsEarned"})
        EXPECT_TRUE(kept.contains(key)) << key;
    LaunchIntoPlay();
    EXPECT_EQ(s.Get("PlayStatistics.moneyEarned"), earned);
    EXPECT_GE(s.Get("PlayStatistics.trips").get<long long>(), trips);
    // Still three entries: after the restart the minute under way goes on, and no fourth is
    // started.
    EXPECT_EQ(s.Get("PlayStatistics.incomeLastHour").size(), 3u);
}

TEST_F(ComfortsTest, StatisticsCountGemsVideosLayersWorldsAndTheTimeAwayThatWasPaid) {
    LaunchIntoPlay();
    ASSERT_EQ(s.Quit()["ok"], true);
    // The first launch and quit leave a save to come back to; then ten minutes go by on the clock
    // while the game is closed.
    Ok(Json{{"cmd", "clock"}, {"advance", 600}});
    LaunchIntoPlay();
    s.Run(1.5);  // the offline check
    ASSERT_EQ(s.Get("OfflineBonusManager.offlinePanel.activeSelf"), true);
    // Read while the panel is still open, to have the time it pays for before closing it; the
    // statistics must then count that same time.
    const double away = s.Get("OfflineBonusManager._timer").get<double>();
    Call("OfflineBonusManager.OnOfflineBackButtonClick");
    s.Run(0.1);
    EXPECT_NEAR(s.Get("PlayStatistics.awayPaidSeconds").get<double>(), away, 1e-6);

    // The inner braces become a JSON array, so the call gets the arguments 25 and false.
    Ok(Json{{"cmd", "call"}, {"path", "GameManager.UpdateDiamonds"}, {"args", {25, false}}});
    s.Run(3);
    Ok(Json{{"cmd", "call"}, {"path", "GameManager.DetectDiamonds"}, {"args", {10}}});
    s.Run(0.1);
    // Spending is a total of its own: the 10 gems spent do not lower the 25 earned.
    EXPECT_EQ(s.Get("PlayStatistics.gemsEarned"), 25);
    EXPECT_EQ(s.Get("PlayStatistics.gemsSpent"), 10);

    Call("RewardButton{myRewardType=FreeGems}.Rewarded");
    s.Run(3);
    EXPECT_EQ(s.Get("PlayStatistics.videosWatched"), 1);
    // 25 from before and 30 from the video make 55, so a reward counts both as a video and as
    // gems.
    EXPECT_EQ(s.Get("PlayStatistics.gemsEarned"), 55) << "the video's 30 gems";

    Ok(Json{{"cmd", "call"}, {"path", "LayerCompleteMoment.ShowMoment"}, {"args", {0}}});
    s.Run(0.1);
    EXPECT_EQ(s.Get("PlayStatistics.layersCompleted"), 1);
    Call("GamePlayGui.ShowNextWorldPanel");
    s.Run(0.5);
    // Shows the panel a second time for the same world, which must not add to the count.
    Call("GamePlayGui.ShowNextWorldPanel");
    s.Run(0.5);
    EXPECT_EQ(s.Get("PlayStatistics.worldsCompleted"), 1) << "a world is completed once";
}

TEST_F(ComfortsTest, TheStatisticsPageShowsTheFiguresAndABarForEachMinute) {
    LaunchIntoPlay();
    s.Run(70);
    // Two more hours of play time are added in one call instead of being simulated. That makes
    // over 120 minutes, of which the list keeps 60.
    Ok(Json{{"cmd", "call"}, {"path", "PlayStatistics.AddPlayTime"}, {"args", {3600.0 * 2}}});
    EXPECT_EQ(s.Get("PlayStatistics.incomeLastHour").size(), 60u) << "the graph keeps the last hour only";
    Press(kCanvas + "Hud/SettingsButton");
    s.Run(0.5);
    Press(kSettings + "StatisticsButton");
    s.Run(0.5);
    EXPECT_EQ(s.Get("GamePlayGui.uiStack"), Json::array({kCanvas + "SettingsPanel", kCanvas + "StatisticsPanel"}));
    const std::string card = kCanvas + "StatisticsPanel/Card/";
    EXPECT_EQ(Text(card + "TripsRow/Value"), std::to_string(s.Get("PlayStatistics.trips").get<long long>()));
    // Finding " h " at position 1 means a single digit stands before it: 7200 seconds and the 70
    // played come to just over 2 hours.
    EXPECT_EQ(Text(card + "PlayTimeRow/Value").find(" h "), 1u) << Text(card + "PlayTimeRow/Value");
    // Two hours on, the minutes that earned have left the last hour: every bar is empty.
    for (int bar : {0, 30, 59}) EXPECT_EQ(s.Get(card + "Graph/Bars/" + std::to_string(bar) + ":Image.fillAmount"), 0.0);

    Call("GamePlayGui.CloseTopPanel");
    s.Run(0.5);
    EXPECT_EQ(s.Get("GamePlayGui.uiStack"), Json::array({kCanvas + "SettingsPanel"}));
}

TEST_F(ComfortsTest, DamagedStatisticsInTheSaveStartFromZeroWithALogLineAndTheGameGoesOn) {
    // The damage is written before the launch, since the statistics are read from the save when
    // play starts. It covers three kinds: text that is no amount, a count below zero and a list
    // cut off in the middle.
    Ok(Json{{"cmd", "prefs_set"}, {"key", "StatsMoneyEarned"}, {"type", "string"}, {"value", "lots"}});
    Ok(Json{{"cmd", "prefs_set"}, {"key", "StatsTrips"}, {"type", "int"}, {"value", -5}});
    Ok(Json{{"cmd", "prefs_set"}, {"key", "StatsIncomeLastHour"}, {"type", "string"}, {"value", "[{\"value\": 1"}});
    Ok(Json{{"cmd", "prefs_set"}, {"key", "StatsGemsSpent"}, {"type", "int"}, {"value", 7}});
    LaunchIntoPlay();
    EXPECT_EQ(s.Get("PlayStatistics.moneyEarned"), Amount(0.0));
    EXPECT_EQ(s.Get("PlayStatistics.trips"), 0);
    // The graph starts again with one entry, the minute under way.
    EXPECT_EQ(s.Get("PlayStatistics.incomeLastHour").size(), 1u);
    // Keys are judged one by one: the three damaged ones fall back to zero while the 7 gems spent
    // come through.
    EXPECT_EQ(s.Get("PlayStatistics.gemsSpent"), 7) << "the sound keys are kept";
    EXPECT_TRUE(s.Logged("Statistics: \"StatsMoneyEarned\" holds no amount of money; counting from 0"));
    EXPECT_TRUE(s.Logged("Statistics: \"StatsTrips\" is below 0; counting from 0"));
    EXPECT_TRUE(s.Logged("Statistics: \"StatsIncomeLastHour\" is no list of amounts; the graph starts empty"));
    // Plays on for a while to show that the trips count up again from the reset value.
    s.Run(20);
    EXPECT_GT(s.Get("PlayStatistics.trips").get<long long>(), 0);
}

}  // namespace
