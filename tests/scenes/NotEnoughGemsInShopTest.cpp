// Too few gems for a booster while in the shop: the panel that says so names what its button
// does, and the button brings the player to the gem offers of the shop, which show themselves.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <string>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr const char* kShop = "/GamePlay/Canvas/ShopPanel";
constexpr const char* kNotEnough = "/GamePlay/Canvas/NotEnoughPanel";
constexpr const char* kScroll = "/GamePlay/Canvas/ShopPanel/Card/Scroll";

class NotEnoughGemsInShopTest : public ::testing::Test {
protected:
    SimSession s;

    void SetUp() override {
        s.Launch();
        ASSERT_EQ(s.RunUntilLoaded()["met"], true);
        s.Run(1);
        ASSERT_EQ(s.Send(R"({"cmd": "set", "path": "GameManager.totalDiamonds", "value": 0})")["ok"], true);
    }
    void Press(const std::string& object) {
        Json answer = s.Press(object);
        ASSERT_EQ(answer["ok"], true) << object << ": " << answer.dump();
    }
    bool Active(const std::string& object) { return s.Get(object + ".activeInHierarchy") == true; }
    struct Box {
        double x, y, w, h;
    };
    Box Rect(const std::string& object) {
        Json r = s.Send(Json{{"cmd", "rect"}, {"object", object}});
        return {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
    }
};

TEST_F(NotEnoughGemsInShopTest, ItsButtonSaysGetGemsAndShowsTheGemOffersOfTheShop) {
    ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "GamePlayGui.StoreButtonClick"})")["ok"], true);
    s.Run(0.5);
    // Down to the boosters, as a player buying one would be.
    ASSERT_EQ(s.Send(Json{{"cmd", "set"},
                          {"path", std::string(kScroll) + ":ScrollRect.verticalNormalizedPosition"},
                          {"value", 0.0}})["ok"],
              true);
    s.Run(0.2);
    Press(std::string(kShop) + "/Card/Scroll/Viewport/Content/Booster5/BuyButton");
    ASSERT_TRUE(Active(kNotEnough)) << "too few gems for the booster";
    EXPECT_EQ(s.Get(std::string(kNotEnough) + "/Card/ShopButton/Label:Text.text"), "Get gems");

    Press(std::string(kNotEnough) + "/Card/ShopButton");
    s.Run(1);
    EXPECT_FALSE(Active(kNotEnough));
    EXPECT_TRUE(Active(kShop));
    EXPECT_EQ(s.Get("GamePlayGui.uiStack").size(), 1u) << "still the one shop, not a second one";
    // The gem offers are in the shop's view.
    const Box viewport = Rect(std::string(kShop) + "/Card/Scroll/Viewport");
    for (const char* offer : {"FreeGemsCard", "FreeGemsVideo"}) {
        SCOPED_TRACE(offer);
        const Box box = Rect(std::string(kShop) + "/Card/Scroll/Viewport/Content/" + offer);
        EXPECT_GE(box.y, viewport.y - 1);
        EXPECT_LE(box.y + box.h, viewport.y + viewport.h + 1);
    }
    // Closing the shop leaves no panel behind.
    ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "GamePlayGui.CloseTopPanel"})")["ok"], true);
    s.Run(0.5);
    EXPECT_TRUE(s.Get("GamePlayGui.uiStack").empty());
}

}  // namespace
