// Every running booster on screen: the shop's speed boosters in their strip, the video's speed
// bonus and the golden dig each in a chip of their own, every one with its factor and a timer
// that counts down, inside the screen and clear of each other and of the top bar, in portrait
// and on a landscape phone. Judged by the UI model's screen rectangles.
#include "SimSession.h"

#include "engine/input/Screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr const char* kStrip = "/GamePlay/Canvas/BoosterStrip/TimerStrip";
constexpr const char* kSpeed = "/GamePlay/Canvas/BoosterStrip/SpeedChip";
constexpr const char* kGolden = "/GamePlay/Canvas/BoosterStrip/GoldenChip";

struct Box {
    double x, y, w, h;
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// "01m 58s" as seconds; nothing for any other text.
std::optional<int> Seconds(const std::string& text) {
    std::smatch m;
    static const std::regex form(R"((\d+)m (\d\d)s)");
    if (!std::regex_match(text, m, form)) return std::nullopt;
    return std::stoi(m[1]) * 60 + std::stoi(m[2]);
}

struct Shown {
    const char* object;
    const char* factorText;
    const char* timerText;
    const char* factor;
};

const Shown kShop{kStrip, "/Multiplier", "/TimerBack/TimerText", "x2"};
const Shown kVideo{kSpeed, "/Factor", "/TimerBack/TimerText", "x2"};
const Shown kGold{kGolden, "/Factor", "/TimerBack/TimerText", "x4"};

struct Case {
    const char* name;
    bool shop, video, golden;
    int width, height;
    double matchHeight =
        0;  // the canvas's matchWidthOrHeight: 1 fits the height, so a tall narrow screen gets a narrow canvas
};
// Named in the test output, not dumped as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BoosterTimersOnScreen : public ::testing::TestWithParam<Case> {
protected:
    SimSession s;

    void TearDown() override { strata::Screen::ResetToDefault(); }

    void Call(const std::string& path, Json args = Json::array()) {
        ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", path}, {"args", args}})["ok"], true) << path;
    }
    Box Rect(const std::string& object) {
        Json r = s.Send(Json{{"cmd", "rect"}, {"object", object}});
        EXPECT_EQ(r["ok"], true) << object << ": " << r.dump();
        return {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
    }
    std::string Text(const std::string& object) {
        Json t = s.Get(object + ":Text.text");
        return t.is_string() ? t.get<std::string>() : std::string();
    }
};

TEST_P(BoosterTimersOnScreen, EachRunningBoosterShowsItsFactorAndACountingTimerInsideTheScreen) {
    const Case& c = GetParam();
    s.Launch();
    ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    strata::Screen::SetSize(c.width, c.height);
    ASSERT_EQ(
        s.Send(Json{
            {"cmd", "set"}, {"path", "/GamePlay/Canvas:Canvas.matchWidthOrHeight"}, {"value", c.matchHeight}})["ok"],
        true);
    s.Run(1);
    if (c.shop) {
        ASSERT_EQ(s.Send(R"({"cmd": "set", "path": "GameManager.totalDiamonds", "value": 100})")["ok"], true);
        Call("BoosterManager.OnBoosterButtonClick", {0});  // x2 for 2 minutes
    }
    if (c.video) Call("GameManager.ActivateSpeedBooster");
    if (c.golden) Call("MiningManager.ShowGoldenEffect");
    s.Run(1);

    std::vector<Shown> shown;
    if (c.shop) shown.push_back(kShop);
    if (c.video) shown.push_back(kVideo);
    if (c.golden) shown.push_back(kGold);
    const Box screen{0, 0, static_cast<double>(c.width), static_cast<double>(c.height)};

    std::vector<Box> boxes;
    std::vector<int> before;
    for (const Shown& b : shown) {
        SCOPED_TRACE(b.object);
        ASSERT_EQ(s.Get(std::string(b.object) + ".activeInHierarchy"), true);
        const Box box = Rect(b.object);
        EXPECT_GE(box.x, screen.x);
        EXPECT_GE(box.y, screen.y);
        EXPECT_LE(box.x + box.w, screen.w);
        EXPECT_LE(box.y + box.h, screen.h);
        for (const Box& other : boxes) EXPECT_FALSE(box.Overlaps(other)) << "two timers drawn over each other";
        EXPECT_FALSE(box.Overlaps(Rect("/GamePlay/Canvas/Hud"))) << "under the top bar";
        boxes.push_back(box);
        EXPECT_EQ(Text(std::string(b.object) + b.factorText), b.factor);
        const std::optional<int> left = Seconds(Text(std::string(b.object) + b.timerText));
        ASSERT_TRUE(left) << Text(std::string(b.object) + b.timerText);
        EXPECT_GT(*left, 0);
        before.push_back(*left);
    }
    s.Run(3);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].object);
        const std::optional<int> left = Seconds(Text(std::string(shown[i].object) + shown[i].timerText));
        ASSERT_TRUE(left);
        EXPECT_LE(*left, before[i] - 2) << "the timer counts down";
        EXPECT_GE(*left, before[i] - 4);
    }

    // The 30-second bonuses end and their chips go; the shop's booster runs on.
    s.Run(30);
    EXPECT_EQ(s.Get(std::string(kSpeed) + ".activeSelf"), false);
    EXPECT_EQ(s.Get(std::string(kGolden) + ".activeSelf"), false);
    if (c.shop) {
        const Box strip = Rect(kStrip);
        EXPECT_LE(strip.y + strip.h, screen.h);
        EXPECT_GT(Seconds(Text(std::string(kStrip) + kShop.timerText)).value_or(0), 60);
    }
}

INSTANTIATE_TEST_SUITE_P(, BoosterTimersOnScreen,
                         ::testing::Values(Case{"ShopPortrait", true, false, false, 1080, 1920},
                                           Case{"VideoSpeedPortrait", false, true, false, 1080, 1920},
                                           Case{"GoldenPortrait", false, false, true, 1080, 1920},
                                           Case{"AllThreePortrait", true, true, true, 1080, 1920},
                                           Case{"SpeedAndGoldenPortrait", false, true, true, 1080, 1920},
                                           Case{"AllThreeLandscapePhone", true, true, true, 1688, 780},
                                           Case{"AllThreeSmallPortrait", true, true, true, 720, 1280},
                                           Case{"AllThreeOnANarrowCanvas", true, true, true, 780, 1688, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
