// The offers look alike: every offer panel is the same cream card under an orange header, and
// the golden offer's gauge is a staircase from x1 to x4 whose steps light up as the multiplier
// climbs.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <string>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

class OfferPanelsLookTest : public ::testing::Test {
protected:
    SimSession s;
    void SetUp() override {
        s.Launch();
        ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    }
};

TEST_F(OfferPanelsLookTest, EveryOfferIsTheSameCreamCardUnderAnOrangeHeader) {
    const Json cream = s.Get("/GamePlay/Canvas/SpeedBoosterPanel/Card:Image.color");
    const Json orange = s.Get("/GamePlay/Canvas/SpeedBoosterPanel/Card/Header:Image.color");
    ASSERT_TRUE(cream.is_array() && orange.is_array());
    for (const char* card :
         {"SpeedBoosterPanel/Card", "SuperBoosterPanel/Card", "ShopPanel/Card", "GoldenDigPanel/Window",
          "LevelUpPanel/Window", "NotEnoughPanel/Card", "NextWorldPanel/Card"}) {
        SCOPED_TRACE(card);
        const std::string path = std::string("/GamePlay/Canvas/") + card;
        EXPECT_EQ(s.Get(path + ":Image.sprite"), "card");
        EXPECT_EQ(s.Get(path + ":Image.color"), cream);
        EXPECT_EQ(s.Get(path + "/Header:Image.sprite"), "btn_header");
        EXPECT_EQ(s.Get(path + "/Header:Image.color"), orange);
    }
}

TEST_F(OfferPanelsLookTest, TheGoldenGaugeLightsOneStepPerMultiplierAsItClimbs) {
    const std::string panel = "/GamePlay/Canvas/GoldenDigPanel";
    auto lit = [&] {
        const Json litColor = s.Get("GoldenPanel.litStepColor");
        int count = 0;
        for (int i = 1; i <= 4; ++i)
            if (s.Get(panel + "/Window/Graph/Step" + std::to_string(i) + ":Image.color") == litColor) ++count;
        return count;
    };
    ASSERT_EQ(s.Get("GoldenPanel.steps").size(), 4u);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing == 0 ? "first showing" : "shown again");
        ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "GamePlayGui.ShowGoldenDigPanel"})")["ok"], true);
        s.Run(0.1);
        EXPECT_EQ(s.Get(panel + "/Window/Multiplier:Text.text"), "x1");
        EXPECT_EQ(lit(), 1);
        s.Run(3);
        EXPECT_EQ(s.Get(panel + "/Window/Multiplier:Text.text"), "x4");
        EXPECT_EQ(lit(), 4);
        ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "GamePlayGui.CloseTopPanel"})")["ok"], true);
        s.Run(0.5);
    }
}

}  // namespace
