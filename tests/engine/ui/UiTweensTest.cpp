/*
 * Runs tweens on real UI components under one canvas, lets frame time pass with Run or Frames, and
 * reads the result back from the component itself. The values checked are therefore the ones the
 * tween wrote, not the tween's own progress. The last test covers a target that is destroyed
 * midway and one that was null from the start.
 */
#include "UiFixture.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

using namespace strata;
using namespace strata::test;

namespace {

class UiTweensTest : public UiTest {
protected:
    UiTweensTest() { canvas = MakeCanvas(); }
    GameObject* canvas;
};

TEST_F(UiTweensTest, AFillRunsFromWhereItIsToTheTarget) {
    auto* bar = Element("bar", canvas, {0, 0}, {400, 40})->AddComponent<Image>();
    bar->SetFillAmount(0.2f);
    bool done = false;
    // Linear from 0.2 to 1.0 over one second gives 0.2 + 0.8 * 0.5 = 0.6 at the half. The
    // tolerance is there because time moves in whole frames.
    UiTweens::Fill(bar, 1.0f, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Run(0.5);
    EXPECT_NEAR(bar->fillAmount(), 0.6f, 0.03f);
    Run(0.6);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(done);
    // An overshooting ease never pushes the fill past full.
    bar->SetFillAmount(0.5f);
    auto tween = UiTweens::Fill(bar, 1.0f, 1.0f);
    tween->SetEase(Ease::OutBack);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_LE(bar->fillAmount(), 1.0f);
    }
}

TEST_F(UiTweensTest, FadesAndScrollsReachTheirTargets) {
    GameObject* panel = Element("panel", canvas, {0, 0}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = panel->AddComponent<Image>();
    // The viewport stretches over the 400-high panel and the list is 1400 high, so there is a
    // range to scroll through.
    GameObject* viewport = Element("viewport", panel, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    GameObject* list = Element("list", viewport, {0, 0}, {0, 1400}, {0, 1}, {1, 1}, {0.5f, 1});
    auto* scroll = panel->AddComponent<ScrollRect>();
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = list->GetComponent<RectTransform>();
    group->alpha = 0.0f;

    UiTweens::Fade(group, 1.0f, 0.3f);
    // This fade and the tint below both write the image's colour over the same time. Both aim at
    // alpha 0.25, so the end colour is the same whichever writes last.
    UiTweens::Fade(image, 0.25f, 0.3f);
    UiTweens::Tint(image, Color{1, 0, 0, 0.25f}, 0.3f);
    UiTweens::ScrollVertical(scroll, 0.25f, 0.25f)->SetEase(Ease::Linear);
    UiTweens::AnchorMove(panel->GetComponent<RectTransform>(), {100, -50}, 0.3f);
    Run(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.25f}));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    ExpectNear(panel->GetComponent<RectTransform>()->anchoredPosition(), {100, -50});
}

TEST_F(UiTweensTest, ATweenOfAComponentThatGoesAwayEndsQuietly) {
    GameObject* bar = Element("bar", canvas, {0, 0}, {400, 40});
    auto* image = bar->AddComponent<Image>();
    image->SetFillAmount(0.0f);
    bool done = false;
    auto tween = UiTweens::Fill(image, 1.0f, 1.0f);
    tween->OnComplete([&] { done = true; });
    Run(0.2);
    // Only the component goes, 0.2 s into a one-second tween. The 1.5 s that follow pass the
    // planned end, so a late completion would show in done.
    engine.Destroy(image);
    Run(1.5);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(done);
    // A null target still gives back a tween that can be asked and chained; it is inactive from
    // the start and leaves a log line.
    EXPECT_FALSE(UiTweens::Fill(nullptr, 1.0f, 1.0f)->IsActive());
    EXPECT_TRUE(log->Contains("UiTweens::Fill: no target given"));
}

}  // namespace
