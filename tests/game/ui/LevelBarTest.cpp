// The level bar: how long it takes from the fill kept since the last run, the level-up button
// when it is full, the level-up itself and its analytics at every fifth level.
#include "ScreenFixture.h"

#include "engine/ui/Image.h"
#include "game/ui/HudScript.h"

namespace strata::test {
namespace {

// Runs the level bar on a screen whose hierarchy is written out as JSON and joined to the
// fixture's canvas. A stored fill decides how long the bar still takes; when it is full the bar
// gives way to the level button, and a level-up stores the new level and starts an empty bar.
// Tests call Launch themselves, because stored values and the analytics hook have to be in place
// before the screen reads them.
class LevelBarTest : public ScreenTest {
protected:
    void Launch() {
        // The second text begins with a comma because it is added after objects already in the
        // list. The paths in the fields must match the names below them, as the bar finds its
        // parts and the button its target by path.
        LaunchScreen("{}", R"(,
          {"name": "LevelBar", "components": [{"type": "RectTransform"},
             {"type": "HudScript", "fields": {"levelFillBarParent": "Canvas/LevelBar/FillBar", "levelButton": "Canvas/LevelBar/LevelButton",
                                              "levelFillBar": "Canvas/LevelBar/FillBar/Fill", "levelText": "Canvas/LevelBar/FillBar/LevelText"}}],
           "children": [
             {"name": "FillBar", "components": [{"type": "RectTransform"}],
              "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal"}}]},
                           {"name": "LevelText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
             {"name": "LevelButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
               {"type": "Button", "fields": {"onClick": [{"target": "Canvas", "component": "GamePlayGui", "operation": "LevelUpButtonClick"}]}}]}
           ]})");
        hud = engine.FindObjectOfType<HudScript>(true);
        ASSERT_NE(hud, nullptr);
    }
    bool ButtonShown() { return At("Canvas/LevelBar/LevelButton")->activeSelf(); }
    bool BarShown() { return At("Canvas/LevelBar/FillBar")->activeSelf(); }
    float Fill() { return At("Canvas/LevelBar/FillBar/Fill")->GetComponent<Image>()->fillAmount(); }
    // Game seconds until the level button shows, in frames of 0.05 s.
    double SecondsUntilFull(double limit = 40.0) {
        // Looks before it steps, so a button already shown gives 0. The result is a multiple of
        // 0.05, and -1 means that the limit passed without the button.
        for (double t = 0; t <= limit; t += 0.05) {
            if (ButtonShown()) return t;
            engine.Frame(0.05);
        }
        return -1.0;
    }

    HudScript* hud = nullptr;
};

TEST_F(LevelBarTest, TheBarsLengthComesFromTheStoredFill) {
    struct Case {
        float stored;
        int seconds;
    };
    // 0.1 held as a single float is just above 0.1, so it counts as one tenth filled.
    for (Case c : {Case{0.0f, 30}, Case{0.05f, 30}, Case{0.1f, 27}, Case{0.55f, 15}, Case{0.99f, 3}, Case{1.0f, 0},
                   Case{-1.0f, 30}, Case{7.0f, 0}})
        EXPECT_EQ(HudScript::DurationFor(c.stored), c.seconds) << c.stored;
}

TEST_F(LevelBarTest, ABarKeptAtAlmostSixTenthsFillsInFifteenSeconds) {
    store.SetFloat("LevelFillBarProgress", 0.55f);
    Launch();
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(ButtonShown());
    // The bar goes on from the stored fill and covers the remaining 0.45 in its 15 s; it does not
    // start again from empty.
    EXPECT_NEAR(Fill(), 0.55f, 0.01f);
    double took = SecondsUntilFull();
    EXPECT_NEAR(took, 15.0, 0.1);
    EXPECT_FALSE(BarShown());
    // Once full, the kept fill is cleared, so it cannot shorten a later bar.
    EXPECT_EQ(store.GetFloat("LevelFillBarProgress"), 0.0f);
}

TEST_F(LevelBarTest, AFullBarStoredShowsTheButtonAtOnce) {
    store.SetFloat("LevelFillBarProgress", 1.0f);
    Launch();
    EXPECT_LE(SecondsUntilFull(), 0.1);
}

TEST_F(LevelBarTest, TheFillIsKeptWhenTheScreenCloses) {
    Launch();
    EXPECT_EQ(TextAt("Canvas/LevelBar/FillBar/LevelText"), "Lvl 0");
    Run(12.0);
    // Read before the scenes close, as the image goes with them. Closing is what writes the fill
    // to the store.
    float fill = Fill();
    EXPECT_GT(fill, 0.1f);
    EXPECT_LT(fill, 1.0f);
    engine.CloseAllScenes();
    EXPECT_FLOAT_EQ(store.GetFloat("LevelFillBarProgress"), fill);
}

TEST_F(LevelBarTest, TheLevelButtonOpensTheLevelUpPanel) {
    store.SetFloat("LevelFillBarProgress", 1.0f);
    Launch();
    // A full bar needs a moment to bring up its button, and the tap below needs the button there.
    Frames(2);
    ASSERT_TRUE(ButtonShown());
    // The tap goes through the button's own onClick entry from the JSON, so that wiring is tested
    // along with the panel.
    Tap(At("Canvas/LevelBar/LevelButton"));
    EXPECT_TRUE(Shown(gui->levelUpPanel));
}

TEST_F(LevelBarTest, ALevelUpStoresTheLevelAndStartsAFullBar) {
    store.SetInt("CurrentLevel", 3);
    store.SetFloat("LevelFillBarProgress", 1.0f);
    Launch();
    EXPECT_EQ(gm->currentLevel, 3);
    Frames(2);
    hud->LevelUp();
    EXPECT_EQ(store.GetInt("CurrentLevel"), 4);
    EXPECT_EQ(gm->currentLevel, 4);
    EXPECT_EQ(TextAt("Canvas/LevelBar/FillBar/LevelText"), "Lvl 4");
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(ButtonShown());
    // A full 30 s shows that the new bar starts from empty and not from the stored 1.0 of the
    // launch.
    EXPECT_NEAR(SecondsUntilFull(), 30.0, 0.1);
}

TEST_F(LevelBarTest, ALevelUpDuringAFillStartsOverAndTheOldFillDoesNotFinishIt) {
    Launch();
    // 20 s and 15 s make 35 s, past the 30 s of the first bar but only halfway through the second.
    // A button now could only come from the old fill.
    Run(20.0);
    hud->LevelUp();
    Run(15.0);  // the first bar would have ended by now
    EXPECT_FALSE(ButtonShown());
}

TEST_F(LevelBarTest, EveryFifthLevelIsReported) {
    std::vector<int> levels;
    UiAnalytics::levelAchieved = [&](int level) { levels.push_back(level); };
    store.SetInt("CurrentLevel", 3);
    Launch();
    // Levels can be raised one after another without waiting for the bar. Starting at 3, eight
    // calls pass 5 and 10, the only multiples of five up to 11.
    for (int i = 0; i < 8; ++i) hud->LevelUp();  // 4 .. 11
    EXPECT_EQ(levels, (std::vector<int>{5, 10}));
}

TEST_F(LevelBarTest, AFailingReportDoesNotStopTheLevelUp) {
    UiAnalytics::levelAchieved = [](int) { throw std::runtime_error("offline"); };
    // Starting at 4 makes the next level the fifth, so the throwing hook is really called. Its
    // exception must end in the log, with the level stored and the new bar running.
    store.SetInt("CurrentLevel", 4);
    Launch();
    hud->LevelUp();
    EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(Logged("LogLevel_achievedEvent failed: offline"));
}

}  // namespace
}  // namespace strata::test
