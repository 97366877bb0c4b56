// The game played on phones held either way, a tablet and desktop windows: for each screen the
// HUD and every panel are laid out, and what the renderer would draw is measured with the game's
// own font. No text is drawn under 12 pixels (the page's CSS pixels; the desktop's window
// pixels), and every control of the screen lies inside it.
#include "tests/scenes/SimSession.h"

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/GamePlayGui.h"
#include "render/Font.h"
#include "render/TextLayout.h"
#include "render/scene/UiView.h"
#include "tests/landscape/GameFont.h"

#include <gtest/gtest.h>

#include <algorithm>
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
constexpr float kSmallestText = 12.0f;

// Plays the game on one screen size per parameter and judges what is drawn in two ways: the size
// of the visible words, and the place of the buttons.
class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    // The size comes before the launch, so the game starts on the screen under test. Loading is
    // awaited for up to 15 seconds, and a failure here skips the test body.
    void SetUp() override {
        Screen::SetSize(GetParam().width, GetParam().height);
        ASSERT_EQ(s.Launch()["ok"], true);
        Json met = s.Send(
            Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
        ASSERT_EQ(met["met"], true) << met.dump();
        s.Run(1.0);
    }
    // The size is static and would otherwise carry over into the next test of the process.
    void TearDown() override { Screen::ResetToDefault(); }

    // Prints the command and its answer on failure. The assertion returns from this helper alone,
    // so the calling test carries on.
    void Ok(const Json& command) {
        Json answer = s.Send(command);
        ASSERT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
    }
    // The screen as drawn now, judged: every text that can be seen is readable. Texts outside
    // the screen or their list's clip are not seen (a scrolled list, a strip slid away).
    void ExpectReadable(const std::string& what) {
        SCOPED_TRACE(what);
        UiDrawList list;
        UiView view;
        const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        view.Fill(list, screen);
        // A stack of visible areas with the whole screen at the bottom. The top entry is what can
        // be seen at this point of the draw list, so the commands have to be walked in order.
        std::vector<UiRect> clips{{0, 0, screen.x, screen.y}};
        int texts = 0;
        for (const auto& command : list.commands) {
            if (const auto* push = std::get_if<UiPushClip>(&command)) {
                // A nested clip can only narrow the one around it, so the stack holds the
                // intersection and not the pushed rectangle itself.
                clips.push_back(Intersect(clips.back(), push->rect));
                continue;
            }
            if (std::holds_alternative<UiPopClip>(command)) {
                // The bottom entry is never popped, so back() stays valid even if a list holds
                // more pops than pushes.
                if (clips.size() > 1) clips.pop_back();
                continue;
            }
            const auto* text = std::get_if<UiText>(&command);
            // The visible part decides, not the box. On a 390 wide screen a text at x 380 with
            // width 50 shows 10 pixels and is judged. One at x 400 shows none and is passed over.
            if (!text || text->color.a <= 0.05f || Intersect(clips.back(), text->rect).width <= 1.0f ||
                Intersect(clips.back(), text->rect).height <= 1.0f)
                continue;
            ++texts;
            const TextBlock block = TextLayout::Layout(GameFont(), text->text, text->rect, text->style);
            // The applied size is the one left after a best-fit text has shrunk into its box, so a
            // box that is too small shows up here as small print.
            EXPECT_GE(block.appliedSize, kSmallestText)
                << "\"" << text->text << "\" is drawn at " << block.appliedSize << " px";
        }
        // With no visible text the loop would have nothing to object to, so an empty screen has to
        // fail here.
        EXPECT_GT(texts, 0) << "the screen shows its words";
    }
    // Overlap of two rectangles. From x 0 to 100 and from x 60 to 160 gives x 60 and width 40.
    // Without overlap the width or height is held at zero, so callers never see a negative size.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Every control that can be pressed lies wholly inside the screen (those of a scrolling list
    // come into view as it scrolls).
    void ExpectControlsOnScreen(const std::string& what) {
        SCOPED_TRACE(what);
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        for (const Button* button : Engine::Current().FindObjectsOfType<Button>()) {
            // Buttons of closed panels are found too, and are skipped because they cannot be
            // pressed now.
            if (!button->isActiveAndEnabled()) continue;
            bool listed = false;
            // Walks from the button itself up to the root and stops at the first ScrollRect, so a
            // button counts as listed however deep it sits in the list.
            for (const Transform* t = button->transform; t && !listed; t = t->parent())
                listed = t->gameObject()->GetComponent<ScrollRect>() != nullptr;
            const auto* rt = button->GetComponent<RectTransform>();
            if (listed || !rt) continue;
            const Rect r = rt->screenRect();
            // One pixel over each edge is allowed for rounding: on a 390 wide screen a right edge
            // at 391 passes.
            EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1)
                << button->gameObject->name << " lies at " << r.x << ", " << r.y << " (" << r.width << " x " << r.height
                << ")";
        }
    }
    // Opens a panel by its GamePlayGui operation, judges it and closes it again, so the next panel
    // is not measured on top of this one. If the panel does not show, the function returns before
    // judging or closing.
    void Open(const std::string& operation, const std::string& panel) {
        Ok(Json{{"cmd", "call"}, {"path", "GamePlayGui." + operation}});
        s.Run(0.6);
        ASSERT_EQ(s.Get(kCanvas + panel + ".activeInHierarchy"), true) << panel;
        ExpectReadable(panel);
        ExpectControlsOnScreen(panel);
        Ok(Json{{"cmd", "call"}, {"path", kCanvas + panel + ":BasePanel.ClosePanel"}});
        s.Run(0.3);
    }

    SimSession s;
};

TEST_P(ScreenShapesTest, EveryTextOfThePlayScreenAndItsPanelsIsReadableAndOnScreen) {
    ExpectReadable("the play screen");
    ExpectControlsOnScreen("the play screen");
    Open("SettingsButtonClick", "SettingsPanel");
    Open("StoreButtonClick", "ShopPanel");
    Open("ShowNextWorldPanel", "NextWorldPanel");
}

// Presses go to objects by path instead of calling their operations, so this fails if a control is
// drawn in one place and hit in another on some screen shape.
TEST_P(ScreenShapesTest, ThePanelsStillAnswerPresses) {
    Ok(Json{{"cmd", "call"}, {"path", "GamePlayGui.SettingsButtonClick"}});
    s.Run(0.6);
    Ok(Json{{"cmd", "press"}, {"object", kCanvas + "SettingsPanel/Card/SoundRow/Toggle"}});
    // The sound was on after the launch, so one press on the toggle has to bring the effects
    // volume to zero.
    EXPECT_EQ(s.Send(R"({"cmd": "audio"})")["effects"], 0.0) << "the toggle was hit where it is drawn";
    Ok(Json{{"cmd", "press"}, {"object", kCanvas + "SettingsPanel/Card/CloseButton"}});
    s.Run(0.3);
    EXPECT_EQ(s.Get(kCanvas + "SettingsPanel.activeSelf"), false);
}

TEST_P(ScreenShapesTest, OnAPhoneHeldSidewaysTheUpgradeCardsStandBesideTheMine) {
    // Dropping the last character removes the trailing slash, so the path names the canvas itself:
    // "/GamePlay/Canvas:ScreenFit.isLandscape".
    EXPECT_EQ(s.Get(kCanvas.substr(0, kCanvas.size() - 1) + ":ScreenFit.isLandscape"),
              Screen::width() > Screen::height());
    // Twice as wide as high is the limit. 844 x 390 passes it, as 844 is at least 780. 1024 x 768
    // and 1280 x 720 do not, so they count as landscape above but keep the cards on the left.
    const bool phoneSideways = Screen::width() >= 2 * Screen::height();
    // One card's button stands for the cards, and its left edge is compared with the middle of the
    // screen.
    const Rect card = Engine::Current()
                          .FindObjectOfType<GamePlayGui>()
                          ->employeeEarningButton->GetComponent<RectTransform>()
                          ->screenRect();
    if (phoneSideways)
        EXPECT_GT(card.x, Screen::width() * 0.5f) << "the middle of the screen, where the shaft is, stays free";
    else EXPECT_LT(card.x, Screen::width() * 0.5f) << "the cards stand below the mine as authored";
}

// Here the dialog is reached from the settings during play, not at the first launch, so it is
// drawn over a running game.
TEST_P(ScreenShapesTest, TheConsentDialogIsReadableWithEachOfItsAnswers) {
    Ok(Json{{"cmd", "call"}, {"path", "GamePlayGui.SettingsButtonClick"}});
    s.Run(0.6);
    Ok(Json{{"cmd", "press"}, {"object", kCanvas + "SettingsPanel/Card/PrivacyRow"}});
    s.Run(0.3);
    ExpectReadable("the consent dialog");
    ExpectControlsOnScreen("the consent dialog");
    // The dialog is left by declining, after both of its checks have run.
    Ok(Json{{"cmd", "call"}, {"path", "MurelGDPRSmart.DontAgreeToTermsPressed"}});
    s.Run(0.3);
}

TEST_P(ScreenShapesTest, TheFirstLaunchConsentDialogIsReadable) {
    // The game launched by SetUp has to end and its prefs have to go, otherwise the next launch
    // would not be a first one.
    ASSERT_EQ(s.Quit()["ok"], true);
    Ok(Json{{"cmd", "prefs_delete"}, {"all", true}});
    ASSERT_EQ(s.Launch({{"consent", "applies"}, {"region", "DE"}})["ok"], true);
    s.Run(1.0);
    // Makes sure the consent question is pending, so the checks below judge the dialog and not
    // some other screen.
    ASSERT_EQ(s.Get("AdsManager.gdprChecking"), true);
    ExpectReadable("the question");
    ExpectControlsOnScreen("the question");
    // Declining brings up a second page, which has its own words and buttons to judge.
    Ok(Json{{"cmd", "press"}, {"object", "/Launch/GDPRCanvasSmart/AgreeTermsPanel/DisagreeButton"}});
    s.Run(0.3);
    ExpectReadable("why it is needed");
    ExpectControlsOnScreen("why it is needed");
}

// The shapes cover both sides of each decision in the tests: upright and sideways, and sideways
// with and without twice the width. Their names end up in the test names, so they are plain words
// without spaces.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapesTest,
                         ::testing::Values(Shape{"PhonePortrait", 390, 844}, Shape{"PhoneLandscape", 844, 390},
                                           Shape{"TabletLandscape", 1024, 768}, Shape{"TabletPortrait", 768, 1024},
                                           Shape{"DesktopWindow", 540, 960}, Shape{"WideWindow", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
