// German words are longer than English ones: on a phone held either way every text the renderer
// would draw, on the play screen and in every panel, fits its box in German, as laid out with
// the game's own font (words wrap at the box's width; a best-fit text shrinks first).
#include "../scenes/SimSession.h"

#include "engine/input/Screen.h"
#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/scene/UiView.h"
#include "tests/landscape/GameFont.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

using landscape::GameFont;

using landscape::Shape;

const std::string kCanvas = "/GamePlay/Canvas/";
constexpr float kSlack = 1.0f;  // pixels: rounding of the layout, not an overflow

// Plays the game in German on one screen size per parameter. A test opens something, lets game
// time pass and then measures the draw list.
class GermanTextsFitTest : public ::testing::TestWithParam<Shape> {
protected:
    // The size is set before the launch, so the game starts on the screen under test. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        Screen::SetSize(GetParam().width, GetParam().height);
        ASSERT_EQ(s.Launch({{"language", "de_DE.UTF-8"}})["ok"], true);
        ASSERT_EQ(s.RunUntilLoaded()["met"], true);
        s.Run(1.0);
    }
    // The screen size is static state that outlives the fixture, so it is put back for the tests
    // that follow in the same process.
    void TearDown() override { Screen::ResetToDefault(); }

    // The assertion leaves only this helper: a refused command marks the test as failed, but the
    // caller goes on with its next step.
    void Ok(const Json& command) {
        Json answer = s.Send(command);
        ASSERT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
    }
    void Call(const std::string& path) { Ok(Json{{"cmd", "call"}, {"path", path}}); }

    // Every text drawn now lies within its box; returns how many were judged.
    int ExpectFits(const std::string& what) {
        // Names the panel in the failures below, which would otherwise show just the text and its
        // box.
        SCOPED_TRACE(what);
        UiDrawList list;
        UiView view;
        view.Fill(list, glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
        int texts = 0;
        for (const auto& command : list.commands) {
            const auto* text = std::get_if<UiText>(&command);
            // Passes over texts nobody could see: nearly transparent ones, and those whose box is
            // at most one pixel wide or high.
            if (!text || text->color.a <= 0.05f || text->rect.width <= 1.0f || text->rect.height <= 1.0f) continue;
            ++texts;
            const TextBlock block = TextLayout::Layout(GameFont(), text->text, text->rect, text->style);
            // Both directions count. Words too long for the width wrap into more lines, so they
            // mostly show up as too much height, while a single word that cannot wrap shows up as
            // too much width. In a 200 x 40 box, words of 201 x 41 still pass.
            EXPECT_TRUE(block.size.x <= text->rect.width + kSlack && block.size.y <= text->rect.height + kSlack)
                << "\"" << text->text << "\": " << block.size.x << " x " << block.size.y << " px of words ("
                << block.lineCount << " lines at " << block.appliedSize << " px) in a " << text->rect.width << " x "
                << text->rect.height << " px box";
        }
        // The count lets a caller demand more than zero, so that a screen without words does not
        // pass as one that fits.
        return texts;
    }
    // Opens, measures and closes one panel. The open and close operations are passed in because
    // some panels have their own hide operation and others close through BasePanel. If the panel
    // does not show, the assertion returns before the close call, so later panels are measured
    // with whatever is still open.
    void Panel(const std::string& open, const std::string& panel, const std::string& close) {
        Call(open);
        // Game time passes between the call and the check, so the panel is measured after its
        // opening and not in the frame of the call.
        s.Run(0.6);
        ASSERT_EQ(s.Get(kCanvas + panel + ".activeInHierarchy"), true) << panel;
        EXPECT_GT(ExpectFits(panel), 0);
        Call(close);
        s.Run(0.4);
    }

    SimSession s;
};

TEST_P(GermanTextsFitTest, ThePlayScreenAndEveryPanel) {
    // Proves that the language took effect. Had the game fallen back to another one, the fit
    // checks would judge the wrong words and might still pass.
    EXPECT_EQ(s.Get(kCanvas + "UpgradeBar/SpeedButton/Title:Text.text"), "Tempo") << "the game speaks German";
    ExpectFits("the play screen");
    Panel("GamePlayGui.SettingsButtonClick", "SettingsPanel", kCanvas + "SettingsPanel:BasePanel.ClosePanel");
    // Panel has just closed the settings, so they are opened again: statistics and about are
    // reached through SettingsPages on that panel. It stays open for both and is closed by hand
    // afterwards.
    Call("GamePlayGui.SettingsButtonClick");
    s.Run(0.6);
    Panel(kCanvas + "SettingsPanel:SettingsPages.OpenStatistics", "StatisticsPanel",
          kCanvas + "StatisticsPanel:BasePanel.ClosePanel");
    Panel(kCanvas + "SettingsPanel:SettingsPages.OpenAbout", "AboutPanel", kCanvas + "AboutPanel:BasePanel.ClosePanel");
    Call(kCanvas + "SettingsPanel:BasePanel.ClosePanel");
    s.Run(0.4);
    Panel("GamePlayGui.StoreButtonClick", "ShopPanel", kCanvas + "ShopPanel:BasePanel.ClosePanel");
    Panel("GamePlayGui.ShowSuperBoosterPanel", "SuperBoosterPanel", "GamePlayGui.HideSuperBoosterPanel");
    Panel("GamePlayGui.ShowSpeedBoosterPanel", "SpeedBoosterPanel", "GamePlayGui.HideSpeedBoosterPanel");
    Panel("GamePlayGui.ShowGoldenDigPanel", "GoldenDigPanel", "GamePlayGui.HideGoldenBoosterPanel");
    Panel("GamePlayGui.ShowVipPanel", "VipPanel", kCanvas + "VipPanel:BasePanel.ClosePanel");
    Panel("GamePlayGui.ShowNotEnoughPanel", "NotEnoughPanel", kCanvas + "NotEnoughPanel:BasePanel.ClosePanel");
    Panel("GamePlayGui.LevelUpButtonClick", "LevelUpPanel", kCanvas + "LevelUpPanel:BasePanel.ClosePanel");
    Panel("GamePlayGui.ShowNextWorldPanel", "NextWorldPanel", kCanvas + "NextWorldPanel:BasePanel.ClosePanel");
}

TEST_P(GermanTextsFitTest, TheWelcomeBackPanel) {
    // Some play comes before the quit, so the session has progress behind it when the player is
    // away.
    s.Run(20.0);
    ASSERT_EQ(s.Quit()["ok"], true);
    // 3 * 3600 + 125 is 10925 seconds, or 3 hours, 2 minutes and 5 seconds. The panel's text below
    // gives hours and minutes and leaves out the 5 seconds.
    Ok(Json{{"cmd", "clock"}, {"advance", 3 * 3600 + 125}});
    // The short form "de" is used here, where SetUp passes "de_DE.UTF-8". The German text expected
    // below shows that it selects German too.
    ASSERT_EQ(s.Launch({{"language", "de"}})["ok"], true);
    ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    // The panel comes up some time after loading, so the test waits for it for at most 10 seconds
    // instead of a fixed time.
    Json met = s.Send(Json{{"cmd", "run_until"},
                           {"path", kCanvas + "OfflineBonusManager/OfflinePanel.activeInHierarchy"},
                           {"equals", true},
                           {"timeout", 10}});
    ASSERT_EQ(met["met"], true);
    s.Run(0.6);
    EXPECT_EQ(s.Get(kCanvas + "OfflineBonusManager/OfflinePanel/Window/Away:Text.text"),
              "3 Std. 2 Min. weg, 1 Std. bezahlt");
    EXPECT_GT(ExpectFits("the welcome back panel"), 0);
}

TEST_P(GermanTextsFitTest, TheConsentDialog) {
    // SetUp has already launched a game with its own prefs. It has to end and the prefs have to
    // go, so that the next launch is a first one and asks for consent.
    ASSERT_EQ(s.Quit()["ok"], true);
    Ok(Json{{"cmd", "prefs_delete"}, {"all", true}});
    ASSERT_EQ(s.Launch({{"consent", "applies"}, {"region", "DE"}, {"language", "de"}})["ok"], true);
    s.Run(1.0);
    // Confirms that the question is really pending, so the texts measured next are those of the
    // dialog.
    ASSERT_EQ(s.Get("AdsManager.gdprChecking"), true);
    EXPECT_GT(ExpectFits("the question"), 0);
    // Declining leads to a second page with its own words, which is measured as well.
    Ok(Json{{"cmd", "press"}, {"object", "/Launch/GDPRCanvasSmart/AgreeTermsPanel/DisagreeButton"}});
    s.Run(0.3);
    EXPECT_GT(ExpectFits("why it is needed"), 0);
}

// The lambda turns the shape's name into the end of the test's name. GoogleTest accepts only
// letters, digits and underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Screens, GermanTextsFitTest,
                         ::testing::Values(Shape{"Portrait", 1080, 1920}, Shape{"PhonePortrait", 390, 844},
                                           Shape{"PhoneLandscape", 2532, 1170}, Shape{"TabletLandscape", 1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
