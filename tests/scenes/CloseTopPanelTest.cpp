// The back key on the gameplay screen (GamePlayGui.CloseTopPanel): it presses the close control
// of the panel on top as a tap would, and leaves alone what has none to press.
#include "SceneTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

// Opens panels on the gameplay screen by a press or a direct call, lets the scene run, then asks
// for a close and checks what is left. Two things are read afterwards: the stack of open panels,
// compared whole and in order, and whether the panel objects themselves are active. A new game is
// launched into play before each test. The waits matter, because a panel's controls may not be
// ready at the moment it opens.
const std::string kCanvas = "/GamePlay/Canvas/";

class CloseTopPanelTest : public SceneTest {
protected:
    CloseTopPanelTest() : SceneTest(0.5) {}
    void SetUp() override { LaunchIntoPlay(); }

    // The back key, then a little time for whatever the close started.
    void Back() {
        Call("GamePlayGui.CloseTopPanel");
        s.Run(0.1);
    }
    // The save may not hold the key yet; that counts as level 0, so a caller can still compare
    // before and after.
    int Level() {
        const Json keys = s.Send(R"({"cmd": "prefs"})")["keys"];
        return keys.contains("CurrentLevel") ? keys["CurrentLevel"]["value"].get<int>() : 0;
    }
    bool Active(const std::string& object) { return s.Get(kCanvas + object + ".activeSelf") == true; }
    Json Stack() { return s.Get("GamePlayGui.uiStack"); }
    // The stack names panels by full path, the top one last, so the short names must be given from
    // bottom to top.
    static Json Panels(std::initializer_list<const char*> names) {
        Json out = Json::array();
        for (const char* name : names) out.push_back(kCanvas + name);
        return out;
    }
};

TEST_F(CloseTopPanelTest, TheShopClosesAndTheBonusesComeBack) {
    Press(kCanvas + "Hud/ShopButton");
    s.Run(0.5);
    ASSERT_EQ(Stack(), Panels({"ShopPanel"}));
    // Read once the shop is open, so that events sent by opening it do not count; an unchanged
    // "next" later means nothing was added.
    const Json eventsBefore = s.Send(R"({"cmd": "analytics"})")["next"];

    Back();
    EXPECT_EQ(Stack(), Json::array());
    EXPECT_FALSE(Active("ShopPanel"));
    EXPECT_TRUE(Active("BonusesPanel"));
    EXPECT_EQ(s.Send(R"({"cmd": "analytics"})")["next"], eventsBefore)
        << "the close control sends nothing, nor does the key";
}

TEST_F(CloseTopPanelTest, OfTwoStackedPanelsOnlyTheTopOneCloses) {
    Press(kCanvas + "Hud/SettingsButton");
    Set("GamePlayGui.canShowStore", true);
    Call("GamePlayGui.StoreButtonClick");
    s.Run(0.5);
    ASSERT_EQ(Stack(), Panels({"SettingsPanel", "ShopPanel"}));

    Back();
    EXPECT_EQ(Stack(), Panels({"SettingsPanel"}));
    EXPECT_FALSE(Active("ShopPanel"));
    EXPECT_TRUE(Active("SettingsPanel"));
    // The bonuses stay hidden while the settings are still on the stack and come back when it is
    // empty.
    EXPECT_FALSE(Active("BonusesPanel"));

    Back();
    EXPECT_EQ(Stack(), Json::array());
    EXPECT_TRUE(Active("BonusesPanel"));
}

TEST_F(CloseTopPanelTest, WithNothingOpenItDoesNothing) {
    const Json money = s.Get("GameManager.totalMoney");
    const Json logNext = s.Send(R"({"cmd": "log"})")["next"];
    // Called without the 0.1 seconds that Back() adds, in which the mine could earn and change the
    // money compared below.
    Call("GamePlayGui.CloseTopPanel");
    EXPECT_EQ(Stack(), Json::array());
    EXPECT_TRUE(Active("BonusesPanel"));
    EXPECT_EQ(s.Get("GameManager.totalMoney"), money);
    EXPECT_EQ(s.Send(R"({"cmd": "log"})")["next"], logNext);
}

TEST_F(CloseTopPanelTest, TheNotEnoughPanelOverTheShopClosesFirst) {
    Press(kCanvas + "Hud/ShopButton");
    Call("GamePlayGui.ShowNotEnoughPanel");
    s.Run(0.5);

    Back();
    EXPECT_FALSE(Active("NotEnoughPanel"));
    EXPECT_TRUE(Active("ShopPanel"));
    EXPECT_EQ(Stack(), Panels({"ShopPanel"}));

    Back();
    EXPECT_FALSE(Active("ShopPanel"));
}

// The level-up panel's close control is its plain claim, and it shows only after a moment.
TEST_F(CloseTopPanelTest, TheLevelUpPanelClosesOnlyOnceItsCollectButtonShowsAndThenClaims) {
    const int level = Level();
    Call("GamePlayGui.LevelUpButtonClick");
    s.Run(0.5);
    Back();
    EXPECT_TRUE(Active("LevelUpPanel")) << "the collect button is not there yet";
    EXPECT_EQ(Level(), level);

    // With the 0.5 and 0.1 seconds already run, the second try comes about 2.1 seconds after the
    // panel was asked for.
    s.Run(1.5);
    Back();
    EXPECT_FALSE(Active("LevelUpPanel"));
    EXPECT_EQ(Stack(), Json::array());
    EXPECT_EQ(Level(), level + 1) << "the plain claim raised the level";
}

TEST_F(CloseTopPanelTest, TheNextWorldPanelHasNoCloseAndStays) {
    Call("GamePlayGui.ShowNextWorldPanel");
    s.Run(0.5);
    Back();
    EXPECT_TRUE(Active("NextWorldPanel"));
    EXPECT_EQ(Stack(), Panels({"NextWorldPanel"}));
}

TEST_F(CloseTopPanelTest, NothingClosesUnderTheLoadingOverlay) {
    Press(kCanvas + "Hud/ShopButton");
    s.Run(0.5);
    Call("LoadingAnimation.EnableMe");
    Back();
    EXPECT_TRUE(Active("ShopPanel"));
    Call("LoadingAnimation.DisableMe");
    // The same key on the same shop works now, so it was the overlay that held it back.
    Back();
    EXPECT_FALSE(Active("ShopPanel"));
}

}  // namespace
