// The accessibility settings, played through the automation protocol: the text size of every
// label, reduced motion (no flights, pop-ins or pulses; the amounts still shown) with the
// device's wish as its default.
#include "SceneTest.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

// Checks the text size and reduced motion settings in the running game. A test changes a setting
// by tapping its row in the settings panel or by writing its stored key from outside, lets game
// time pass where the effect needs it, then reads back labels, keys, scales and positions. The
// fixture's helpers turn those protocol answers into plain values. Stored keys outlive a quit
// within a test, and the restart checks build on that.
const std::string kCanvas = "/GamePlay/Canvas/";
const std::string kCards = kCanvas + "UpgradeBar/";
const std::string kSettings = kCanvas + "SettingsPanel/Card/";
const std::string kAccess = kSettings + "AccessRows/";

class AccessibilityTest : public SceneTest {
protected:
    AccessibilityTest() : SceneTest(0.2) {}

    void PrefSet(const std::string& key, int value) {
        Ok(Json{{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    // Gives null for a key that was not stored, so a test can tell a choice not yet made from a
    // stored 0.
    Json Pref(const std::string& key) {
        const Json keys = s.Send(R"({"cmd": "prefs"})")["keys"];
        return keys.contains(key) ? keys[key]["value"] : Json();
    }
    std::string Text(const std::string& object) { return s.Get(object + ":Text.text").get<std::string>(); }
    // Asks the UI system in this process directly, not over the protocol; 1.5 stands for 150 %.
    float TextScale() { return UiSystem::Current().textScale(); }
    double ScaleOf(const std::string& object) {
        return s.Get(object + ":RectTransform.transform.localScale")[0].get<double>();
    }
    // The half second lets the card finish popping in before anything on it is read or pressed.
    void OpenSettings() {
        Press(kCanvas + "Hud/SettingsButton");
        s.Run(0.5);
    }
    // The value counts in thousands to the power of the prefix: 1.5 with prefix 1 reads as 1.5K.
    // The label is refreshed by the explicit UpdateMoney call.
    void HaveMoney(double value, int prefix = 0) {
        Set("GameManager.totalMoney", Json{{"value", value}, {"moneyPrefix", prefix}});
        Call("GamePlayGui.UpdateMoney");
        s.Run(0.1);
    }
    // Every flight of the coin and gem pools that shows.
    int FlightsShowing() {
        int showing = 0;
        for (const char* pool : {"moveAbleCoins", "moveAbleGems", "moveAbleGemsLess"}) {
            const Json objects = s.Get(std::string("ParticleManager.") + pool);
            // A pool also holds objects that are switched off, so its size says nothing; each
            // entry is asked for its own active flag.
            for (std::size_t i = 0; i < objects.size(); ++i)
                if (s.Get(std::string("ParticleManager.") + pool + "[" + std::to_string(i) + "].activeSelf") == true)
                    ++showing;
        }
        return showing;
    }
    // A trip's earning text shown at a point: how far it rises in half a second, and its words.
    std::pair<double, std::string> EarningTextAfterHalfASecond() {
        // The point (0, 2, 0) is how the search below recognises the text, so no game time may run
        // before the search: a text that had already risen would not match.
        Ok(Json::parse(R"({"cmd": "call", "path": "ParticleManager.ShowEarningCount", "args": [[0.0, 2.0, 0.0]]})"));
        std::string shown;
        const Json found = s.Send(R"({"cmd": "find", "type": "TextMesh"})");
        for (const Json& path : found["paths"]) {
            const std::string object = path.get<std::string>();
            if (s.Get(object + ":TextMesh.gameObject.activeSelf") != true) continue;
            const Json at = s.Get(object + ":TextMesh.transform.position");
            // Compares x and y only, each within a thousandth; if several texts match, the last
            // one found is used.
            if (std::abs(at[0].get<double>()) > 1e-3 || std::abs(at[1].get<double>() - 2.0) > 1e-3) continue;
            shown = object;
        }
        EXPECT_FALSE(shown.empty()) << "no earning text shows where it was asked for";
        // The expectation above does not end the function, so this return keeps the reads below
        // from using an empty path.
        if (shown.empty()) return {0.0, ""};
        const double before = s.Get(shown + ":TextMesh.transform.position")[1].get<double>();
        s.Run(0.5);
        return {s.Get(shown + ":TextMesh.transform.position")[1].get<double>() - before,
                s.Get(shown + ":TextMesh.text").get<std::string>()};
    }
};

// ---- Text size ----

TEST_F(AccessibilityTest, TheTextSizeRowStepsThroughTheSizesAndEveryLabelFollowsAtOnce) {
    LaunchIntoPlay();
    EXPECT_FLOAT_EQ(TextScale(), 1.0f);
    OpenSettings();
    EXPECT_EQ(Text(kAccess + "TextSizeRow/Value/Text"), "100 %");
    const struct {
        const char* shown;
        int stored;
        float scale;
    } steps[] = {{"125 %", 125, 1.25f}, {"150 %", 150, 1.5f}, {"100 %", 100, 1.0f}};
    // Starting from 100 %, the third tap checks that the row wraps from the largest size back to
    // the usual one.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        Press(kAccess + "TextSizeRow");
        EXPECT_EQ(Text(kAccess + "TextSizeRow/Value/Text"), step.shown);
        EXPECT_EQ(Pref("TextSize"), step.stored);
        EXPECT_FLOAT_EQ(TextScale(), step.scale) << "in the frame of the tap";
    }
}

TEST_F(AccessibilityTest, TheTextSizeIsKeptAcrossARestartAndAnOutsideEditShowsInTheNextFrame) {
    LaunchIntoPlay();
    PrefSet("TextSize", 150);
    s.Run(0.05);
    EXPECT_FLOAT_EQ(TextScale(), 1.5f);
    ASSERT_EQ(s.Quit()["ok"], true);
    // Read after the quit and before the next launch, so the value is what the ended run left
    // behind.
    EXPECT_EQ(s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"]["TextSize"]["value"], 150);

    // The loading screen already reads large.
    ASSERT_EQ(s.Launch()["ok"], true);
    EXPECT_FLOAT_EQ(TextScale(), 1.5f);
    ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    OpenSettings();
    EXPECT_EQ(Text(kAccess + "TextSizeRow/Value/Text"), "150 %");
}

TEST_F(AccessibilityTest, AStoredTextSizeThatIsNoneOfTheSizesReadsAsTheUsualSizeWithOneWarning) {
    // Zero, a number between two sizes, the negative of a valid size and one far too large. Each
    // is stored before the launch, so start-up already meets it.
    for (int bad : {0, 130, -125, 1500}) {
        SCOPED_TRACE(bad);
        PrefSet("TextSize", bad);
        LaunchIntoPlay();
        s.Run(1.0);
        EXPECT_FLOAT_EQ(TextScale(), 1.0f);
        const std::string warning = "Text size " + std::to_string(bad) + " % is none of 100, 125, 150; showing 100 %";
        EXPECT_TRUE(s.Logged(warning));
        const Json log = s.Send(R"({"cmd": "log"})");
        // A check that the line exists cannot tell one from many, so equal lines are counted. The
        // bad number is part of the text, so the warnings of earlier rounds do not match.
        int told = 0;
        for (const Json& line : log["lines"])
            if (line["text"] == warning) ++told;
        EXPECT_EQ(told, 1) << "once, not every frame: " << log.dump().substr(0, 2000);
        // The row moves on from the usual size and stores a good one.
        OpenSettings();
        EXPECT_EQ(Text(kAccess + "TextSizeRow/Value/Text"), "100 %");
        Press(kAccess + "TextSizeRow");
        EXPECT_EQ(Pref("TextSize"), 125);
        ASSERT_EQ(s.Quit()["ok"], true);
    }
}

// ---- Reduced motion ----

TEST_F(AccessibilityTest, ReducedMotionLeavesOutTheFlightsAndPopInsButTheAmountsStillShow) {
    LaunchIntoPlay();
    // As the game moves by default: a panel pops in, a reward's coins fly.
    Press(kCanvas + "Hud/SettingsButton");
    // Read straight after the press with no game time run, since half a second later the pop-in is
    // over.
    EXPECT_LT(ScaleOf(kCanvas + "SettingsPanel/Card"), 0.999) << "the card is still popping in";
    s.Run(0.5);
    EXPECT_EQ(s.Get(kAccess + "MotionRow/Toggle:Toggle.isOn"), false);
    Call("ParticleManager.ShowCoinsParticle", {3});
    EXPECT_GT(FlightsShowing(), 0);
    s.Run(4.0);
    // Must hold before the setting changes, or a leftover flight would spoil the zero expected
    // further down.
    ASSERT_EQ(FlightsShowing(), 0);
    EXPECT_GT(EarningTextAfterHalfASecond().first, 0.1) << "the earning text rises";

    Press(kAccess + "MotionRow/Toggle");
    EXPECT_EQ(Pref("ReducedMotion"), 1);
    EXPECT_EQ(s.Get(kAccess + "MotionRow/Toggle:Toggle.isOn"), true);
    Call("GamePlayGui.CloseTopPanel");
    s.Run(0.5);

    Call("ParticleManager.ShowCoinsParticle", {3});
    Call("ParticleManager.ShowMoveAbleGems", {false});
    s.Run(0.05);
    EXPECT_EQ(FlightsShowing(), 0);
    HaveMoney(1.5, 1);
    EXPECT_EQ(Text(kCanvas + "Hud/MoneyCounter/MoneyText"), "1.5K") << "the amount shows where it is";
    const auto [rise, words] = EarningTextAfterHalfASecond();
    // Exact zero, not a tolerance: a text that is not moved gives the same coordinate twice.
    EXPECT_EQ(rise, 0.0) << "the earning text stays where the trip paid";
    // Searching backwards from position 0 can only match at the start, so 0 means the text begins
    // with a plus.
    EXPECT_EQ(words.rfind('+', 0), 0u) << "and still says what it paid: " << words;

    // Panels arrive whole, and a pressed upgrade card does not swell.
    Press(kCanvas + "Hud/SettingsButton");
    EXPECT_DOUBLE_EQ(ScaleOf(kCanvas + "SettingsPanel/Card"), 1.0);
    Call("GamePlayGui.CloseTopPanel");
    s.Run(0.5);
    Press(kCards + "EarningButton");
    // Samples the card from the moment of the press to 4/30 s later, so a short swell between
    // frames of the start and the end would show.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_DOUBLE_EQ(ScaleOf(kCards + "EarningButton"), 1.0);
        s.Run(1.0 / 30);
    }
    // Shows that the press took effect; without it, a dead button would pass the scale checks too.
    EXPECT_EQ(s.Get("GameManager.earningIndex"), 2) << "the purchase itself goes through";
}

TEST_F(AccessibilityTest, ReducedMotionFollowsTheDevicesWishUntilThePlayerSetsIt) {
    LaunchIntoPlay(Json{{"reduced_motion", true}});
    EXPECT_TRUE(Pref("ReducedMotion").is_null()) << "a wish of the device is not the player's choice";
    OpenSettings();
    EXPECT_EQ(s.Get(kAccess + "MotionRow/Toggle:Toggle.isOn"), true);
    Call("ParticleManager.ShowMoveAbleCoins");
    s.Run(0.05);
    EXPECT_EQ(FlightsShowing(), 0);

    // The player wants the motion: that holds on the next launch, whatever the device asks.
    Press(kAccess + "MotionRow/Toggle");
    // Turning the switch off stores an explicit 0, unlike the null above, and that outranks the
    // device's wish.
    EXPECT_EQ(Pref("ReducedMotion"), 0);
    ASSERT_EQ(s.Quit()["ok"], true);
    LaunchIntoPlay(Json{{"reduced_motion", true}});
    Call("ParticleManager.ShowMoveAbleCoins");
    s.Run(0.05);
    EXPECT_GT(FlightsShowing(), 0);

    // A damaged key is told and the device's wish counts again.
    PrefSet("ReducedMotion", 7);
    // Also gives the coins launched above time to land, so the count below sees only the new call.
    s.Run(4.0);
    EXPECT_TRUE(s.Logged("Reduced motion 7 is neither 0 nor 1; following the device"));
    Call("ParticleManager.ShowMoveAbleCoins");
    s.Run(0.05);
    EXPECT_EQ(FlightsShowing(), 0);
}

}  // namespace
