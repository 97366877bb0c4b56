/*
 * Builds toggles, sliders, buttons, images and masks on a canvas, acts on them by touch or by
 * code, and checks the state they end in and the events they send. Touches go through the event
 * system to a control, which changes its value and calls its listeners; the helpers' listeners
 * write what they hear into the fixture's lists. The tests compare those lists as well as the
 * values, so a needless event fails just as a missing one does. Drawing is checked through the
 * colours, alpha and clip rectangles the components report, without reading pixels.
 */
#include "UiFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace strata;
using namespace strata::test;

namespace {

// Google Test builds a fresh fixture for each test, so both lists start empty. The event system
// and the canvas are made first because the helpers put their controls under that canvas.
class ControlsTest : public UiTest {
protected:
    ControlsTest() {
        MakeEventSystem();
        canvas = MakeCanvas();
    }
    // The listener copies the name, since it runs long after the reference passed in may have
    // gone. It also holds this fixture, so toggles must not send events after the fixture ends.
    Toggle* MakeToggle(const std::string& name, Vector2 at) {
        GameObject* go = Element(name, canvas, at, {120, 120});
        go->AddComponent<Image>();
        auto* toggle = go->AddComponent<Toggle>();
        GameObject* check = Element("check", go, {0, 0}, {80, 80});
        toggle->graphic = check->AddComponent<Image>();
        // The check mark covers the middle of the toggle. Leaving it out of raycasts lets a tap
        // there land on the toggle's own image.
        toggle->graphic->raycastTarget = false;
        toggle->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? ":on" : ":off")); });
        return toggle;
    }
    // A 1000 x 60 slider across the middle of the screen, from x = 40 to x = 1040.
    Slider* MakeSlider() {
        GameObject* go = Element("slider", canvas, {0, 0}, {1000, 60});
        go->AddComponent<Image>();
        auto* slider = go->AddComponent<Slider>();
        // Anchors from 0 to 1 with no extra size stretch the area over the whole slider, so the
        // fill's right anchor can be read as the share of the slider that is filled.
        GameObject* fillArea = Element("fillArea", go, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        slider->fillRect = Element("fill", fillArea, {0, 0}, {0, 0}, {0, 0}, {1, 1})->GetComponent<RectTransform>();
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        return slider;
    }
    GameObject* canvas;
    std::vector<std::string> changes;
    std::vector<float> values;
};

TEST_F(ControlsTest, ATapFlipsAToggleAndTellsTheNewValue) {
    Toggle* sound = MakeToggle("sound", {0, 0});
    EXPECT_TRUE(sound->isOn());
    Press(sound->gameObject);
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(sound->graphic->enabled());
    Press(sound->gameObject);
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(sound->graphic->enabled());
    // The silent setter leaves the toggle off already, so the next call finds nothing to change.
    // Neither may add to the list checked below.
    sound->SetIsOnWithoutNotify(false);
    sound->SetIsOn(false);  // no change, no word
    EXPECT_EQ(changes, (std::vector<std::string>{"sound:off", "sound:on"}));
}

TEST_F(ControlsTest, InAGroupOneToggleIsOnAtATime) {
    auto* group = engine.CreateGameObject("tabs")->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {-300, 0});
    Toggle* b = MakeToggle("b", {0, 0});
    Toggle* c = MakeToggle("c", {300, 0});
    // Toggles start switched on. Turning b and c off silently before they join leaves a as the
    // group's only active toggle and keeps the setup out of the list.
    b->SetIsOnWithoutNotify(false);
    c->SetIsOnWithoutNotify(false);
    for (Toggle* t : {a, b, c}) t->SetGroup(group);
    Press(c->gameObject);
    // The order counts: the toggle that gives way reports before the one that was pressed.
    EXPECT_EQ(changes, (std::vector<std::string>{"a:off", "c:on"}));
    changes.clear();
    Press(c->gameObject);  // the one that is on stays on
    EXPECT_TRUE(c->isOn());
    EXPECT_TRUE(changes.empty());
    group->allowSwitchOff = true;
    Press(c->gameObject);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"c:off"}));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndTellsItsValue) {
    Slider* slider = MakeSlider();
    // The slider starts at x = 40 and is 1000 wide, so the value is (790 - 40) / 1000 = 0.75.
    Tap({790, 960});  // three quarters along
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.75f, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.75f, 1e-4f);

    values.clear();
    // The finger lands at (290 - 40) / 1000 = 0.25, which must be the first value told. It ends
    // beyond the right end and below the slider's lower edge at y = 930, yet the drag still counts
    // and the value stops at 1.
    Drag({290, 960}, {2000, 900}, 4);  // from a quarter, past the end
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);

    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Cleared after the range has changed, so that only the tap's own event is counted. The tap is
    // at 0.33 of 10, which is 3.3 and rounds to 3.
    values.clear();
    Tap({40 + 1000 * 0.33f, 960});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(values, (std::vector<float>{3.0f}));

    slider->interactable = false;
    Tap({1000, 960});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(ControlsTest, ValuesSetByCodeAreKeptWithinTheirLimits) {
    Slider* slider = MakeSlider();
    struct Case {
        float set, expected;
    };
    // NaN compares false with both limits, so a plain clamp would let it through; it has to end at
    // the lower limit instead.
    for (Case c : {Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{-3.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }

    auto* image = Element("bar", canvas, {0, 0}, {10, 10})->AddComponent<Image>();
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.set;
    }
    // The same rule holds when the driver or a scene file writes the field.
    const FieldInfo* fill = TypeRegistry::Instance().Find("Image")->FindField("fillAmount");
    ASSERT_NE(fill, nullptr);
    // Writing 7 by way of the field table is accepted with an empty result, and the value read
    // back is limited to 1, as with SetFillAmount.
    EXPECT_TRUE(fill->set(*image, 7.0, GlobalResolver()).empty());
    EXPECT_EQ(fill->get(*image), Json(1.0f));
}

TEST_F(ControlsTest, PressFeedbackAndGreyingFollowTheState) {
    Button* button = MakeButton("buy", canvas, {0, 0});
    Vector2 at = *EventSystem::ScreenCenterOf(button->gameObject);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    // No Ended follows yet, so the button stays pressed while the transition is switched below and
    // both kinds of feedback can be read from one press.
    InputFeed::FeedTouches({Finger(0, at, TouchPhase::Began)});
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(button->CurrentTint(), button->pressedColor);
    button->transition = SelectableTransition::Scale;
    EXPECT_FLOAT_EQ(button->CurrentScale(), button->pressedScale);
    InputFeed::FeedTouches({Finger(0, at, TouchPhase::Ended)});
    Frames(1);
    EXPECT_FLOAT_EQ(button->CurrentScale(), 1.0f);
    button->transition = SelectableTransition::ColorTint;
    button->interactable = false;
    EXPECT_EQ(button->CurrentTint(), button->disabledColor);
}

TEST_F(ControlsTest, CanvasGroupsFadeWhatIsBelowThem) {
    GameObject* panel = Element("panel", canvas, {0, 0}, {400, 400});
    auto* outer = panel->AddComponent<CanvasGroup>();
    GameObject* inner = Element("inner", panel, {0, 0}, {100, 100});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    auto* image = inner->AddComponent<Image>();
    image->color.a = 0.5f;
    outer->alpha = 0.5f;
    innerGroup->alpha = 0.8f;
    // The image's own alpha is multiplied by each group from its own object upwards: 0.5 * 0.8 *
    // 0.5 = 0.2. Once the inner group ignores its parents, the outer factor drops out and 0.4 is
    // left.
    EXPECT_NEAR(image->EffectiveAlpha(), 0.5f * 0.8f * 0.5f, 1e-6f);
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(image->EffectiveAlpha(), 0.8f * 0.5f, 1e-6f);
}

TEST_F(ControlsTest, TheRendererDrawsWhatTheModelSays) {
    GameObject* view = Element("view", canvas, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<Mask>()->showMaskGraphic = false;
    // Stretched over the view, so the rectangle mask covers the same 400 x 400 square: 540 - 200 =
    // 340 and 960 - 200 = 760.
    GameObject* inner = Element("inner", view, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    inner->AddComponent<RectMask2D>();
    Button* button = MakeButton("buy", inner, {150, 0}, {300, 100});
    auto* icon = Element("icon", button->gameObject, {0, 0}, {50, 50})->AddComponent<Image>();
    view->AddComponent<CanvasGroup>()->alpha = 0.5f;

    EXPECT_FALSE(view->GetComponent<Image>()->IsDrawn());  // the mask's shape only
    auto* background = button->gameObject->GetComponent<Image>();
    EXPECT_TRUE(background->IsDrawn());
    // The button reaches from x = 540 to 840, past the mask's right edge at 740. The clip is still
    // the mask's whole rectangle and is not cut down to the button.
    auto clip = background->ClipRect();
    ASSERT_TRUE(clip.has_value());
    ExpectRect(*clip, 340, 760, 400, 400);
    button->interactable = false;
    Color grey = button->disabledColor;
    // The group on the view halves only the alpha; the red, green and blue of the disabled tint
    // stay as they are.
    EXPECT_EQ(background->DrawColor(), (Color{grey.r, grey.g, grey.b, grey.a * 0.5f}));
    EXPECT_EQ(icon->DrawColor(), (Color{1, 1, 1, 0.5f}));  // not the control's target graphic
    EXPECT_FALSE(Element("loose", canvas, {0, 0}, {1, 1})->AddComponent<Image>()->ClipRect().has_value());
}

}  // namespace
