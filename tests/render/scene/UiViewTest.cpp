// The UI view against a hand-made UI: screen rectangles in draw-list pixels, fills, sprites as icons
// or boxes, texts, fades, press feedback, drawing order and balanced clipping.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "render/scene/UiView.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <variant>

namespace strata::test {
namespace {

// Lays out small UIs, lets UiView::Fill turn them into a UiDrawList and checks the commands by
// position and kind. The list is in drawing order, so an index says both which element is meant
// and what it is drawn over. The local Fill empties the list and passes the current screen size,
// which means a Screen::SetSize before it decides the scale from canvas units to pixels. Elements
// are kept between fills, and many tests change a single field and fill again.
class UiViewTest : public UiTest {
protected:
    // An element anchored at the canvas's top-left corner, `at` pixels right of and below it.
    GameObject* TopLeft(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        // Canvas positions grow upward, so the distance down is negated: (10, 20) is placed at
        // (10, -20). Anchors and pivot at (0, 1) measure it from the top-left corner.
        return Element(name, parent, {at.x, -at.y}, size, {0, 1}, {0, 1}, {0, 1});
    }
    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 at, Vector2 size,
                     const std::string& sprite = {}) {
        auto* image = TopLeft(name, parent, at, size)->AddComponent<Image>();
        image->sprite = sprite;
        return image;
    }
    const UiDrawList& Fill() {
        // At counts from the start of the list, so commands left over from an earlier fill would
        // shift every index.
        list.Clear();
        view.Fill(list, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
        return list;
    }
    // Returns the command at i as a T. A command of another kind is reported as a failure and
    // replaced by a default T, so the test goes on without a null pointer. An index past the end
    // fails the first check, and then at() throws and ends the test.
    template <class T>
    const T& At(std::size_t i) {
        EXPECT_LT(i, list.commands.size());
        const T* found = std::get_if<T>(&list.commands.at(i));
        EXPECT_NE(found, nullptr) << "command " << i << " is another kind";
        static const T none{};
        return found ? *found : none;
    }
    static void ExpectRect(const UiRect& r, UiRect want) {
        EXPECT_NEAR(r.x, want.x, 1e-3f);
        EXPECT_NEAR(r.y, want.y, 1e-3f);
        EXPECT_NEAR(r.width, want.width, 1e-3f);
        EXPECT_NEAR(r.height, want.height, 1e-3f);
    }

    UiView view;
    UiDrawList list;
};

TEST_F(UiViewTest, RectanglesAreScreenPixelsFromTheTopLeft) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Box", canvas, {10, 20}, {200, 100});
    Fill();
    ASSERT_EQ(list.commands.size(), 1u);
    ExpectRect(At<UiRoundedRect>(0).rect, {10, 20, 200, 100});
    EXPECT_FLOAT_EQ(At<UiRoundedRect>(0).radius, 0.0f);

    // A smaller screen: the canvas scales the layout down with it.
    Screen::SetSize(540, 960);
    // The canvas is 1080 wide, so a 540 pixel screen halves everything: {10, 20, 200, 100} becomes
    // {5, 10, 100, 50}. Nothing is rebuilt by hand in between.
    Fill();
    ExpectRect(At<UiRoundedRect>(0).rect, {5, 10, 100, 50});
}

TEST_F(UiViewTest, FillsKeepTheirMethodAndAmount) {
    struct Case {
        FillMethod method;
        UiFill expected;
    };
    // Both radial methods end up as the same UiFill::Radial; the draw list does not tell a quarter
    // sweep from a full one by this value.
    const Case cases[] = {{FillMethod::Horizontal, UiFill::Horizontal},
                          {FillMethod::Vertical, UiFill::Vertical},
                          {FillMethod::Radial360, UiFill::Radial},
                          {FillMethod::Radial90, UiFill::Radial}};
    GameObject* canvas = MakeCanvas();
    Image* bar = MakeImage("Bar", canvas, {0, 0}, {300, 40});
    // The ring names a sprite that is an icon and the bar names none, so the same fill is checked
    // on a UiImage and on a UiRoundedRect.
    Image* ring = MakeImage("Ring", canvas, {0, 100}, {80, 80}, "ring");
    bar->type = ImageType::Filled;
    ring->type = ImageType::Filled;
    bar->SetFillAmount(0.3f);
    ring->SetFillAmount(0.6f);
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        ring->fillMethod = c.method;
        Fill();
        ASSERT_EQ(list.commands.size(), 2u);
        EXPECT_EQ(At<UiRoundedRect>(0).fill, c.expected);
        EXPECT_FLOAT_EQ(At<UiRoundedRect>(0).fillAmount, 0.3f);
        EXPECT_EQ(At<UiImage>(1).fill, c.expected);
        EXPECT_FLOAT_EQ(At<UiImage>(1).fillAmount, 0.6f);
    }
    // An empty fill draws nothing; a simple image ignores its fill amount.
    bar->SetFillAmount(0.0f);
    ring->type = ImageType::Simple;
    ring->SetFillAmount(0.0f);
    Fill();
    // The bar is gone, so the ring moves from index 1 to 0. It is drawn whole although its fill
    // amount is zero, because the amount counts only for the Filled type.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(At<UiImage>(0).fill, UiFill::None);
}

TEST_F(UiViewTest, SpritesNameIconsOrBoxes) {
    struct Case {
        const char* sprite;
        const char* icon;  // empty: a box
    };
    // The first three rows show how an icon's name is found: "Icons/Gem" loses its folder and its
    // capital, and "icon_star" loses its prefix. A sprite that is no icon becomes a box with
    // rounded corners instead.
    const Case cases[] = {{"coin", "coin"},         {"Icons/Gem", "gem"}, {"icon_star", "star"},
                          {"GDPR/btn_gdpr_ok", ""}, {"Panel", ""},        {"pill", ""}};
    GameObject* canvas = MakeCanvas();
    Image* image = MakeImage("Thing", canvas, {0, 0}, {200, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        image->sprite = c.sprite;
        Fill();
        ASSERT_EQ(list.commands.size(), 1u);
        if (*c.icon) {
            EXPECT_EQ(At<UiImage>(0).icon, c.icon);
        } else {
            EXPECT_GT(At<UiRoundedRect>(0).radius, 0.0f);
        }
    }
    // A pill's radius is half the shorter side: 100 / 2 = 50. Without a sprite the corners stay
    // square.
    EXPECT_FLOAT_EQ(UiView::RadiusFor("pill", {200, 100}), 50.0f);
    EXPECT_FLOAT_EQ(UiView::RadiusFor("", {200, 100}), 0.0f);
}

TEST_F(UiViewTest, TextsKeepSizeAlignmentAndOutline) {
    GameObject* canvas = MakeCanvas();
    auto* text = TopLeft("Label", canvas, {0, 0}, {400, 80})->AddComponent<Text>();
    text->text = "Lvl 3";
    text->fontSize = 36;
    text->alignment = TextAnchor::UpperLeft;
    text->outline = true;
    text->color = {1, 0.5f, 0, 1};
    Screen::SetSize(540, 960);
    Fill();
    ASSERT_EQ(list.commands.size(), 1u);
    const UiText& drawn = At<UiText>(0);
    EXPECT_EQ(drawn.text, "Lvl 3");
    // A font size of 36 on a screen half as wide as the canvas gives 36 * 0.5 = 18 pixels.
    EXPECT_FLOAT_EQ(drawn.style.size, 18.0f);
    EXPECT_EQ(drawn.style.align, TextAlign::Left);
    EXPECT_EQ(drawn.style.valign, TextVAlign::Top);
    EXPECT_GT(drawn.outlineWidth, 0.0f);
    EXPECT_EQ(drawn.color, glm::vec4(1, 0.5f, 0, 1));

    text->alignment = TextAnchor::LowerRight;
    // An empty label gives no command at all, not one with an empty string.
    text->text.clear();
    Fill();
    EXPECT_TRUE(list.commands.empty());
}

// Enabled and disabled controls differ by shape, so a greyscale screen still tells them apart.
TEST_F(UiViewTest, AControlTakingPressesHasARimAndADisabledOneALockInsteadOfTint) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton("Buy", canvas, {0, 0}, {330, 360});
    // The button and the plain image share one sprite, so a rim on just one of them has to come
    // from the button.
    button->gameObject->GetComponent<Image>()->sprite = "card";
    MakeImage("Plain", canvas, {0, 0}, {100, 100}, "card");
    Screen::SetSize(1080, 1920);
    const struct {
        bool interactable;
        bool rim, lock;
    } cases[] = {{true, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interactable ? "enabled" : "disabled");
        button->interactable = c.interactable;
        Fill();
        const UiRoundedRect* box = nullptr;
        const UiImage* lock = nullptr;
        int rims = 0;
        for (const UiCommand& command : list.commands) {
            if (const auto* r = std::get_if<UiRoundedRect>(&command)) {
                if (r->borderWidth > 0.0f) ++rims;
                // Picks out the button by width: it is 330 wide and the plain card 100. This
                // relies on the screen being as wide as the canvas.
                if (r->rect.width > 300.0f) box = r;
            }
            if (const auto* i = std::get_if<UiImage>(&command); i && i->icon == "lock") lock = i;
        }
        // Stops the test before box is dereferenced if the button was not drawn.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->borderWidth > 0.0f, c.rim);
        EXPECT_EQ(rims, c.rim ? 1 : 0) << "a plain card has no rim";
        EXPECT_EQ(lock != nullptr, c.lock);
        if (lock) {
            // Inside the box, in its top right corner, where the card's own content is not.
            EXPECT_GE(lock->rect.x, box->rect.x + box->rect.width * 0.5f);
            EXPECT_LE(lock->rect.Right(), box->rect.Right());
            EXPECT_GE(lock->rect.y, box->rect.y);
            EXPECT_LE(lock->rect.Bottom(), box->rect.y + box->rect.height * 0.5f);
        }
    }
}

// The player's text size draws every label larger; a label drawn larger than laid out shrinks
// back into its box, never below its laid-out size.
TEST_F(UiViewTest, TheTextScaleEnlargesEveryLabelAndLetsItShrinkBackToItsLaidOutSize) {
    GameObject* canvas = MakeCanvas();
    auto* plain = TopLeft("Plain", canvas, {0, 0}, {400, 80})->AddComponent<Text>();
    plain->text = "Music";
    plain->fontSize = 40;
    auto* fitted = TopLeft("Fitted", canvas, {0, 100}, {400, 80})->AddComponent<Text>();
    fitted->text = "Profit";
    fitted->bestFit = true;
    fitted->bestFitMinSize = 20;
    fitted->bestFitMaxSize = 60;
    Screen::SetSize(1080, 1920);
    // Expected sizes are the laid-out ones times the scale. At 1.25 the plain label goes from 40
    // to 50, and the fitted one from its largest size of 60 to 75.
    const struct {
        float scale;
        float plainSize, fittedSize;
        bool plainShrinks;
    } cases[] = {{1.0f, 40, 60, false}, {1.25f, 50, 75, true}, {1.5f, 60, 90, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        UiSystem::Current().SetTextScale(c.scale);
        Fill();
        ASSERT_EQ(list.commands.size(), 2u);
        const UiText& p = At<UiText>(0);
        const UiText& f = At<UiText>(1);
        EXPECT_FLOAT_EQ(p.style.size, c.plainSize);
        // The plain label has no best fit, so it may shrink only when the scale has made it larger
        // than laid out.
        EXPECT_EQ(p.style.shrinkToFit, c.plainShrinks);
        // The floor does not grow with the text scale. It stays at the label's own 40, and for the
        // fitted one at its smallest size of 20.
        EXPECT_FLOAT_EQ(p.style.fitFloor, 40.0f);
        EXPECT_FLOAT_EQ(f.style.size, c.fittedSize);
        EXPECT_TRUE(f.style.shrinkToFit);
        EXPECT_FLOAT_EQ(f.style.fitFloor, 20.0f);
    }
    // A scale that is no text size is refused; the one in force stays.
    for (float bad : {0.0f, 0.2f, 4.0f, std::nanf("")}) {
        // The last case left 1.5 in force, and each refused value must leave it there. NaN is in
        // the list because every ordered comparison with it is false, so a check that only rejects
        // values below or above the limits would let it through.
        UiSystem::Current().SetTextScale(bad);
        EXPECT_FLOAT_EQ(UiSystem::Current().textScale(), 1.5f) << bad;
    }
    // The scale belongs to the current UiSystem and not to this test's labels, so it is put back
    // to normal.
    UiSystem::Current().SetTextScale(1.0f);
}

// The robot players' text check measures labels with TextStyleOf, so the drawn style must be it.
TEST_F(UiViewTest, LabelsThatShrinkToFitStartFromTheirLargestSizeAndEveryLabelKeepsItsLineSpacing) {
    struct Case {
        const char* name;
        bool bestFit;
        float lineSpacing;
        float size;  // at half scale: the canvas is 1080 wide, the screen 540
        float spacing;
    };
    // At half scale the fixed size of 36 gives 18, while a best-fit label starts from its maximum
    // of 50 and gives 25. A line spacing of zero means none was set and is drawn as 1.
    const Case cases[] = {
        {"a fixed size, no spacing given", false, 0.0f, 18.0f, 1.0f},
        {"shrinks from its largest size", true, 0.0f, 25.0f, 1.0f},
        {"spaced lines", false, 1.4f, 18.0f, 1.4f},
    };
    GameObject* canvas = MakeCanvas();
    auto* text = TopLeft("Label", canvas, {0, 0}, {400, 80})->AddComponent<Text>();
    text->text = "Layer 3 complete!";
    text->fontSize = 36;
    text->bestFitMinSize = 10;
    text->bestFitMaxSize = 50;
    Screen::SetSize(540, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->bestFit = c.bestFit;
        text->lineSpacing = c.lineSpacing;
        Fill();
        ASSERT_EQ(list.commands.size(), 1u);
        const TextStyle& drawn = At<UiText>(0).style;
        EXPECT_FLOAT_EQ(drawn.size, c.size);
        EXPECT_EQ(drawn.shrinkToFit, c.bestFit);
        EXPECT_TRUE(drawn.wrap);
        EXPECT_FLOAT_EQ(drawn.lineSpacing, c.spacing);
        const RectTransform* rt = text->rectTransform();
        // The unit comes from the label's laid-out rectangle and its rectangle on screen, so a
        // caller needs nothing from the draw list to get the same style.
        const TextStyle measured = UiView::TextStyleOf(*text, UiView::UnitOf(rt->rect(), rt->screenRect()));
        EXPECT_FLOAT_EQ(measured.size, drawn.size);
        EXPECT_EQ(measured.shrinkToFit, drawn.shrinkToFit);
        EXPECT_FLOAT_EQ(measured.lineSpacing, drawn.lineSpacing);
    }
}

TEST_F(UiViewTest, GroupsFadeAndPressedControlsShrink) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = TopLeft("Panel", canvas, {0, 0}, {1080, 1920});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = MakeImage("Card", panel, {100, 100}, {200, 200});
    Button* button = MakeButton("Ok", canvas, {0, 0}, {200, 100});
    button->transition = SelectableTransition::Scale;
    // No release follows, so the button is still held down when Fill draws it.
    button->OnPointerDown(PointerEvent{});
    Fill();
    // The panel has no graphic of its own and adds no command. It only passes its fade on to the
    // card.
    ASSERT_EQ(list.commands.size(), 2u);
    // The group's alpha multiplies the image's own and does not replace it.
    EXPECT_FLOAT_EQ(At<UiRoundedRect>(0).color.a, 0.5f * image->color.a);
    // The canvas centre is (540, 960); the pressed button keeps its centre and shrinks.
    const UiRect pressed = At<UiRoundedRect>(1).rect;
    EXPECT_NEAR(pressed.width, 200 * button->pressedScale, 1e-3f);
    EXPECT_NEAR(pressed.Centre().x, 540.0f, 1e-3f);
    EXPECT_NEAR(pressed.Centre().y, 960.0f, 1e-3f);
    // A control without a sprite still looks like a button; the plain card stays square.
    EXPECT_GT(At<UiRoundedRect>(1).radius, 0.0f);
    EXPECT_FLOAT_EQ(At<UiRoundedRect>(0).radius, 0.0f);
}

TEST_F(UiViewTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    // The canvas with the higher order is made first, so drawing in order of creation would put it
    // at the bottom and fail. The three colours show which image each command came from.
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", 0);
    MakeImage("TopImage", top, {0, 0}, {10, 10})->color = {1, 0, 0, 1};
    MakeImage("First", bottom, {0, 0}, {10, 10})->color = {0, 1, 0, 1};
    MakeImage("Second", bottom, {0, 0}, {10, 10})->color = {0, 0, 1, 1};
    Fill();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(At<UiRoundedRect>(0).color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(At<UiRoundedRect>(1).color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(At<UiRoundedRect>(2).color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiViewTest, MasksClipTheirChildrenWithBalancedPushesAndPops) {
    GameObject* canvas = MakeCanvas();
    Image* window = MakeImage("Window", canvas, {100, 200}, {300, 400});
    // The window's own box is not drawn, but its rectangle still clips the rows.
    window->gameObject->AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage("Row1", window->gameObject, {0, 0}, {300, 100});
    // The window is 400 high and this row runs from 350 to 450, so its last 50 pixels stick out at
    // the bottom.
    MakeImage("Row2", window->gameObject, {0, 350}, {300, 100});
    Image* other = MakeImage("Other", canvas, {0, 0}, {50, 50});
    Image* secondWindow = MakeImage("SecondWindow", canvas, {500, 0}, {100, 100});
    secondWindow->gameObject->AddComponent<Mask>();
    MakeImage("Inside", secondWindow->gameObject, {0, 0}, {10, 10});
    Fill();

    int depth = 0, pushes = 0;
    for (const UiCommand& c : list.commands) {
        if (std::holds_alternative<UiPushClip>(c)) {
            ++depth;
            ++pushes;
            // The two masks are siblings, so the first clip must be closed before the second
            // opens.
            EXPECT_EQ(depth, 1);
        }
        if (std::holds_alternative<UiPopClip>(c)) --depth;
        // Checked after each command, because a pop ahead of its push would still leave the final
        // depth at zero.
        EXPECT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(pushes, 2);
    // The hidden mask graphic is not drawn; the rows are, inside the window's rectangle.
    ASSERT_GE(list.commands.size(), 4u);
    ExpectRect(At<UiPushClip>(0).rect, {100, 200, 300, 400});
    ExpectRect(At<UiRoundedRect>(1).rect, {100, 200, 300, 100});
    // The row keeps its full rectangle, from 550 to 650, past the window's bottom edge at 600.
    // Cutting it off is left to the clip, not done by trimming the box.
    ExpectRect(At<UiRoundedRect>(2).rect, {100, 550, 300, 100});
    // The pop comes straight after the two rows, so the image that follows the window is drawn
    // unclipped.
    EXPECT_TRUE(std::holds_alternative<UiPopClip>(list.commands.at(3)));
    (void)other;
}

}  // namespace
}  // namespace strata::test
