// The end of a world met with a panel open: the world's last layer completes while the player is
// in the shop, in the settings, on the level-up panel or watching its video. Whatever was open,
// once the player is through with it the next-world panel shows, its button takes the player on,
// and the HUD, level bar and upgrade bar come back the moment no panel is open.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <string>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr const char* kBars[] = {"/GamePlay/Canvas/Hud", "/GamePlay/Canvas/LevelBar", "/GamePlay/Canvas/UpgradeBar"};

class WorldEndTest : public ::testing::Test {
protected:
    SimSession s;

    void SetUp() override {
        s.Launch();
        ASSERT_EQ(s.RunUntilLoaded()["met"], true);
        // As a player who has played a while: the first offers and a loaded video are there.
        s.Run(45);
        layers = static_cast<int>(s.Get("MiningManager.isLevelComplete").size());
        ASSERT_GE(layers, 2);
    }

    void Complete(int id) {
        ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", "MiningManager.LevelCompleted"}, {"args", {id}}})["ok"], true);
    }
    void Call(const std::string& path) { ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", path}})["ok"], true) << path; }
    void Press(const std::string& object) {
        Json answer = s.Press(object);
        ASSERT_EQ(answer["ok"], true) << object << ": " << answer.dump();
    }
    bool Active(const std::string& object) { return s.Get(object + ".activeInHierarchy") == true; }
    bool NextWorldShown() { return s.Get("GamePlayGui.nextWorldPanel.gameObject.activeInHierarchy") == true; }
    // The back key until no panel is open, as a player tapping the close controls would.
    void CloseEverything() {
        for (int i = 0; i < 6 && !s.Get("GamePlayGui.uiStack").empty(); ++i) {
            if (s.Get("GamePlayGui.uiStack").back() == s.Get("GamePlayGui.nextWorldPanel.gameObject.path")) return;
            s.Run(3);  // the level-up panel's close control shows after a moment
            Call("GamePlayGui.CloseTopPanel");
            s.Run(0.5);
        }
    }

    int layers = 0;
};

class WorldEndWithAPanelOpen : public WorldEndTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorldEndWithAPanelOpen, TheNextWorldPanelShowsOnceThePanelClosesAndItsButtonTakesThePlayerOn) {
    const std::string what = GetParam();
    for (int id = 0; id < layers - 1; ++id) Complete(id);
    s.Run(0.5);

    bool video = false;
    if (what == "shop") Call("GamePlayGui.StoreButtonClick");
    else if (what == "settings") Call("GamePlayGui.SettingsButtonClick");
    else if (what == "level-up panel") Call("GamePlayGui.LevelUpButtonClick");
    else if (what == "level-up video") {
        Call("GamePlayGui.LevelUpButtonClick");
        s.Run(0.5);
        ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "status"})")["rewarded"], "ready");
        Press("/GamePlay/Canvas/LevelUpPanel/Window/VideoButton");
        ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "status"})")["rewarded"], "showing");
        video = true;
    }
    s.Run(0.5);
    ASSERT_EQ(s.Get("GamePlayGui.uiStack").size(), 1u) << what << " is open";

    Complete(layers - 1);
    s.Run(1);
    // The player's panel is not pulled away, and what lies under it stays as it was.
    EXPECT_FALSE(NextWorldShown());
    for (const char* bar : kBars) EXPECT_TRUE(Active(bar)) << bar;

    if (video) {
        ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "finish", "reward": true})")["ok"], true);
        s.Run(1);
    }
    CloseEverything();
    s.Run(30);

    ASSERT_TRUE(NextWorldShown()) << "after the " << what << " closed";
    for (const char* bar : kBars) EXPECT_FALSE(Active(bar)) << bar << " gives way to the next-world panel";
    const int world = s.Get("GameManager.currentWorldIndex").get<int>();
    Press("/GamePlay/Canvas/NextWorldPanel/NextWorldButton");
    ASSERT_EQ(s.RunUntilLoaded(30)["met"], true);
    s.Run(2);
    EXPECT_NE(s.Get("GameManager.currentWorldIndex").get<int>(), world);
    for (const char* bar : kBars) EXPECT_TRUE(Active(bar)) << bar << " in the next world";
    EXPECT_FALSE(NextWorldShown());
}

INSTANTIATE_TEST_SUITE_P(, WorldEndWithAPanelOpen,
                         ::testing::Values("shop", "settings", "level-up panel", "level-up video"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param)) name += (c == ' ' || c == '-') ? '_' : c;
                             return name;
                         });

TEST_F(WorldEndTest, WithNoPanelOpenTheNextWorldPanelShowsAtOnceAndOnlyOnce) {
    for (int id = 0; id < layers; ++id) Complete(id);
    s.Run(0.5);
    ASSERT_TRUE(NextWorldShown());
    // Triggers reached later complete the world again: still one panel on the stack.
    Complete(layers - 1);
    s.Run(0.5);
    EXPECT_EQ(s.Get("GamePlayGui.uiStack").size(), 1u);
    // Nothing else opens over it.
    Call("GamePlayGui.StoreButtonClick");
    s.Run(0.5);
    EXPECT_TRUE(NextWorldShown());
    EXPECT_EQ(s.Get("GamePlayGui.uiStack").size(), 1u);
}

TEST_F(WorldEndTest, ThePanelsBelowTheShopAreClosedOneByOneBeforeTheNextWorldShows) {
    for (int id = 0; id < layers - 1; ++id) Complete(id);
    Call("GamePlayGui.LevelUpButtonClick");
    // The not-enough panel's shop button opens the shop over the level-up panel.
    Call("GamePlayGui.ShowNotEnoughPanel");
    s.Run(0.5);
    Call("NotEnoughPanel.ShopButtonClick");
    s.Run(0.5);
    ASSERT_EQ(s.Get("GamePlayGui.uiStack").size(), 2u);
    Complete(layers - 1);
    s.Run(0.5);
    Call("GamePlayGui.CloseTopPanel");  // the shop
    s.Run(0.5);
    EXPECT_FALSE(NextWorldShown()) << "the level-up panel is still open";
    EXPECT_TRUE(Active("/GamePlay/Canvas/LevelUpPanel"));
    CloseEverything();
    s.Run(1);
    EXPECT_TRUE(NextWorldShown());
}

TEST_F(WorldEndTest, TheBarsComeBackWheneverTheStackEmpties) {
    for (const char* open :
         {"GamePlayGui.StoreButtonClick", "GamePlayGui.SettingsButtonClick", "GamePlayGui.LevelUpButtonClick"}) {
        SCOPED_TRACE(open);
        Call(open);
        s.Run(0.5);
        CloseEverything();
        s.Run(0.5);
        EXPECT_TRUE(s.Get("GamePlayGui.uiStack").empty());
        for (const char* bar : kBars) EXPECT_TRUE(Active(bar)) << bar;
        EXPECT_TRUE(Active("/GamePlay/Canvas/BonusesPanel"));
    }
}

}  // namespace
