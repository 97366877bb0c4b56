// The small effects: the reward button's dress, the texture scroller and the demonstration walker.
#include "MineFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mine/DemoScript.h"
#include "game/mine/EffectDisable.h"
#include "game/mine/OffSetMover.h"

#include <algorithm>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

// The same values as enableColor and disableColor in the button definition below; ExpectLook
// compares them exactly, so they must change together.
const Color kOn{1, 1, 1, 1};
const Color kOff{0.5f, 0.5f, 0.5f, 1};

class EffectsTest : public MineTest {
protected:
    void SetUp() override { Launch(0); }

    // Counts the lines that match the whole text, which lets a test tell a message logged once
    // from one repeated every frame.
    long Logged(const std::string& text) {
        auto lines = log->Since(0);
        return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
    }
};

class EffectDisableTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The ad manager's state only: an inactive one never starts the ad service.
        ads = engine
                  .InstantiateDefinition(Json::parse(R"({"name": "Ads", "active": false,
            "components": [{"type": "AdsManager"}]})"),
                                         nullptr)
                  ->components()
                  .front()
                  .get();
        // The component's fields name the button, gem, texts and ad mark by path. The Shine child
        // starts inactive and no field mentions it.
        GameObject* canvas = engine.InstantiateDefinition(Json::parse(R"({"name": "Canvas",
          "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
          "children": [
            {"name": "VideoButton",
             "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                            {"type": "EffectDisable", "fields": {
                               "button": "VideoButton", "gemIconOnBtn": "VideoButton/GemButton",
                               "Text": "VideoButton/Label", "text1": "VideoButton/Price",
                               "enableColor": [1, 1, 1, 1], "disableColor": [0.5, 0.5, 0.5, 1],
                               "adsLogo": "VideoButton/AdMark"}}],
             "children": [
               {"name": "Shine", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
               {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "AdMark", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
               {"name": "GemButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})"),
                                                          nullptr);
        GameObject* button = canvas->transform.Find("VideoButton")->gameObject();
        dress = button->GetComponent<EffectDisable>();
        ASSERT_NE(dress, nullptr);
        // Since no field names the shine, this shows that the component found the child by itself.
        ASSERT_NE(dress->shineEffect(), nullptr);
    }
    // Sets the field through the type's registered field table, so a loaded video can be simulated
    // without running the ad service.
    void SetVideoLoaded(bool loaded) {
        ads->typeInfo()->FindField("_isAdLoaded")->set(*ads, Json(loaded), GlobalResolver());
    }
    Button& TheButton() { return *dress->button; }
    // The ad mark is the odd one out: it shows when the rest of the button is dressed as off.
    void ExpectLook(bool on) {
        EXPECT_EQ(dress->shineEffect()->activeSelf(), on);
        EXPECT_EQ(dress->Text->color, on ? kOn : kOff);
        EXPECT_EQ(dress->text1->color, on ? kOn : kOff);
        EXPECT_EQ(dress->adsLogo->gameObject->activeSelf(), !on);
        EXPECT_EQ(dress->gemIconOnBtn->interactable, on);
    }

    Component* ads = nullptr;
    EffectDisable* dress = nullptr;
};

TEST_F(EffectDisableTest, WaitingForAVideoTheButtonIsDressedWithoutItsPulse) {
    // Several frames of waiting, yet the counter stops at 1, and that is what keeps the message
    // from repeating.
    Steps(5);
    EXPECT_EQ(dress->counter, 1);
    ExpectLook(true);
    EXPECT_FALSE(dress->isPulsing());
    EXPECT_EQ(Logged("active not button"), 1) << "once per wait, not every frame";

    // While no video has been seen, the look follows the button's state on the next frame.
    TheButton().interactable = false;
    Steps(1);
    ExpectLook(false);
}

TEST_F(EffectDisableTest, ALoadedVideoStartsThePulseOnceAndTheLookStaysUntilEnabledAgain) {
    // One frame of waiting first, so the counter has left 0 and its return to 0 below is a real
    // change.
    Steps(1);
    SetVideoLoaded(true);
    Steps(1);
    EXPECT_EQ(dress->counter, 0);
    EXPECT_EQ(Logged("active button"), 1);
    ExpectLook(true);
    ASSERT_TRUE(dress->isPulsing());
    // The pulse takes 0.45 seconds to grow to kPulseScale and the same again to shrink back, 0.9
    // for a full cycle.
    Seconds(0.45);
    EXPECT_NEAR(TheButton().transform->localScale.x, EffectDisable::kPulseScale, 0.01f);
    Seconds(0.45);
    EXPECT_NEAR(TheButton().transform->localScale.x, 1.0f, 0.01f) << "and back";

    // Contrast with the waiting case: after a video was seen, the button's state is no longer
    // followed.
    TheButton().interactable = false;
    Steps(2);
    EXPECT_TRUE(dress->isPulsing()) << "the look is kept once a video was seen";

    // Disabling must stop the pulse and also put the scale back to 1, or the button would stay at
    // whatever size it had reached.
    dress->SetEnabled(false);
    EXPECT_FALSE(dress->isPulsing());
    EXPECT_EQ(TheButton().transform->localScale, Vector3(1.0f));
    // Enabling makes the component judge the button afresh. The button is still not interactable,
    // so it gets the off look and no pulse, although the video is still loaded.
    dress->SetEnabled(true);
    Steps(1);
    ExpectLook(false);
    EXPECT_FALSE(dress->isPulsing());
    EXPECT_EQ(dress->counter, 0);
}

TEST_F(EffectsTest, TheTextureScrollerMovesTheMainTextureWithGameTime) {
    Material* belt = Materials::Get("Belt");
    GameObject* go = engine.CreateGameObject("Belt");
    auto* mover = go->AddComponent<OffSetMover>();
    mover->material = belt;
    mover->speedBooster = 2.0f;
    // Two checks at different times show that the offset follows the clock rather than being right
    // once by chance.
    for (double seconds : {0.3, 0.7}) {
        Seconds(seconds);
        // The offset is game time times 0.5 times speedBooster, of which only the fraction is
        // kept. With a booster of 2 it equals the time itself, so 1.3 seconds gives 0.3.
        const double t = engine.time() * 0.5 * 2.0;
        EXPECT_NEAR(belt->mainTextureOffset.y, t - std::floor(t), 1e-4) << "at " << engine.time();
        EXPECT_EQ(belt->mainTextureOffset.x, 0.0f);
    }
}

TEST_F(EffectsTest, TheDemonstrationWalkerFollowsTheRouteAndStartsOverWithoutTurning) {
    // Two points 2 units apart; at the speed of 2 set below, one leg takes a second.
    GameObject* route = engine.InstantiateDefinition(Json::parse(R"({"name": "Route",
        "components": [{"type": "LayerPath", "fields": {"workingPath": [[0, 0, 0], [2, 0, 0]]}}]})"),
                                                     nullptr);
    GameObject* walker = engine.CreateGameObject("Walker");
    auto* demo = walker->AddComponent<DemoScript>();
    demo->path = route->GetComponent<LayerPath>();
    Economy().currentSpeed = 2.0f;
    Steps(1);
    // The walker is created at the origin, which is the first point, so it counts as reached at
    // once and the second becomes the target.
    EXPECT_EQ(demo->index, 1) << "standing on the first point";
    Seconds(0.5);
    EXPECT_NEAR(walker->transform.forward().x, 1.0f, 1e-3f);
    // Half of the one-second leg is already walked, so the limit of one second leaves room to
    // spare. Arriving at the last point wraps the index to 0.
    ASSERT_TRUE(RunUntil([&] { return demo->index == 0; }, 1.0));
    EXPECT_LT(math::Distance(walker->transform.position(), Vector3(2, 0, 0)), 0.011f);
    Seconds(0.5);
    EXPECT_NEAR(walker->transform.position().x, 1.0f, 0.05f) << "walking back to the first point";
    EXPECT_NEAR(walker->transform.forward().x, 1.0f, 1e-3f) << "still facing the way it came";

    // With the component disabled, the walk below can only come from the direct call to Move.
    demo->SetEnabled(false);
    // One past the last of the two points. The walker must still end at the last point, with the
    // index wrapped to 0.
    demo->index = 2;
    demo->Move();
    // The walker stands near x = 1, so the remaining unit takes about 0.5 seconds at speed 2; the
    // extra 0.02 covers the arrival.
    Seconds(0.52);
    EXPECT_LT(math::Distance(walker->transform.position(), Vector3(2, 0, 0)), 1e-4f);
    EXPECT_EQ(demo->index, 0);
}

}  // namespace
