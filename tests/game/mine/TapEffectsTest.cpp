// The tap boost: a tap on the mine shows its effect, pulses and doubles the miners' speed until
// 0.4 s after the last tap; a finger on the interface keeps it from happening.
#include "MineFixture.h"

#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/mine/ScreenRay.h"
#include "game/mine/TapEffects.h"
#include "services/ServiceHub.h"
#include "services/device/LocalDevice.h"

using namespace strata;
using namespace strata::test;

namespace {

// Masks hold one bit per layer, so this layer is selected by 1 << 8.
constexpr int kMineLayer = 8;
const Vector2 kMine{540, 960};  // the middle of the screen: the ray meets the mine
const Vector2 kBeside{40, 40};  // a corner: the ray passes the mine

class TapEffectsTest : public MineTest {
protected:
    // The screen is reset first because the tap points are fixed pixel positions. The device is in
    // the hub before the launch, and TapEffects gets all its references before the first frame
    // runs.
    void SetUp() override {
        Screen::ResetToDefault();
        ServiceHub::Current().device = &device;
        Launch(0);
        GameObject* camera = engine.CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        // From z = -10 a tap's ray meets the fog, whose near face is at z = -3.05, before the
        // mine, whose near face is at z = -0.5. Only the layer mask lets it through to the mine.
        camera->transform.SetPosition(Vector3(0, 0, -10));

        GameObject* mine = engine.CreateGameObject("MineTapArea");
        mine->layer = kMineLayer;
        mine->AddComponent<BoxCollider>()->size = Vector3(4, 12, 1);
        // Something else in the way, on another layer: it does not count.
        GameObject* fog = engine.CreateGameObject("Fog");
        fog->AddComponent<BoxCollider>()->size = Vector3(20, 20, 0.1f);
        fog->transform.SetPosition(Vector3(0, 0, -3));

        GameObject* effect = engine.CreateGameObject("TapParticle");
        particle = effect->AddComponent<ParticleSystem>();
        // Neither starts by itself nor loops, so isPlaying in a test can only come from a tap.
        particle->playOnAwake = false;
        particle->loop = false;
        effect->SetActive(false);

        GameObject* canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* hud = engine.CreateGameObject("ShopButton", &canvas->transform);
        auto* rt = hud->AddComponent<RectTransform>();
        // Anchored to the middle of the top edge, so the button shares the mine's column and a tap
        // on it would also meet the mine behind.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetSizeDelta({300, 150});
        rt->SetAnchoredPosition({0, -120});
        hud->AddComponent<Image>();
        hudButton = hud->AddComponent<Button>();
        hudButton->onClick.AddListener([this] { ++clicks; });
        events = engine.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

        tap = engine.CreateGameObject("TapEffects")->AddComponent<TapEffects>();
        tap->tapMask = 1 << kMineLayer;
        tap->tapParticle = particle;
        tap->eventSystem = events;
        Steps(1);
    }
    // The touch feed and the hub are shared between tests: a left-over touch would reach the next
    // one, and the hub would point to a device that dies with this fixture.
    void TearDown() override {
        InputFeed::Clear();
        ServiceHub::Current().device = nullptr;
    }

    static Touch Finger(int id, Vector2 at, TouchPhase phase) { return Touch{id, at, {0, 0}, phase}; }
    // Each fed list is one frame of touches, so two steps play the press and then the release. At
    // 0.02 s a step, the call returns 0.02 s after the frame of the press.
    void Tap(Vector2 at) {
        InputFeed::FeedTouches({Finger(0, at, TouchPhase::Began)});
        InputFeed::FeedTouches({Finger(0, at, TouchPhase::Ended)});
        Steps(2);
    }
    Vector2 HudButtonCentre() { return *EventSystem::ScreenCenterOf(hudButton->gameObject); }
    // Holds only for a boost made by a tap: a running booster keeps its own factor, so tests with
    // one check isTap and the factor separately.
    bool Boosted() { return Economy().boostFactor == 2.0f && Economy().isTap; }

    LocalDevice device;
    ParticleSystem* particle = nullptr;
    Button* hudButton = nullptr;
    EventSystem* events = nullptr;
    TapEffects* tap = nullptr;
    int clicks = 0;
};

TEST_F(TapEffectsTest, TwoTapsAThirdOfASecondApartKeepTheBoostUntilALittleAfterTheSecond) {
    Tap(kMine);
    EXPECT_TRUE(Boosted());
    EXPECT_FLOAT_EQ(Economy().currentSpeed, Economy().employeeSpeed() * 2);
    Seconds(0.26);  // 0.3 s after the first tap
    Tap(kMine);
    // The second press came 0.3 s after the first, so the first is now 0.68 s old. The boost can
    // only still hold because the second tap restarted the 0.4 s.
    Seconds(0.36);  // past the first tap's 0.4 s, 0.38 s after the second
    EXPECT_TRUE(Boosted());
    // 0.38 + 0.04 = 0.42 s after the second press, just past the end.
    Seconds(0.04);
    EXPECT_FALSE(Economy().isTap);
    EXPECT_EQ(Economy().boostFactor, 1.0f);
    EXPECT_FLOAT_EQ(Economy().currentSpeed, Economy().employeeSpeed());
}

TEST_F(TapEffectsTest, ATapShowsItsEffectWhereItTouchedTheMineAndPulses) {
    Tap(kMine);
    EXPECT_TRUE(particle->gameObject->activeSelf());
    EXPECT_TRUE(particle->isPlaying());
    EXPECT_LT(math::Distance(particle->transform->position(), Vector3(0, 0, -0.5f)), 1e-3f)
        << "on the mine's face, not the fog";
    // Press and release together give one pulse, not two.
    ASSERT_EQ(device.Vibrations().size(), 1u);
    EXPECT_EQ(device.Vibrations()[0].ms, 1);
}

TEST_F(TapEffectsTest, WithVibrationSwitchedOffATapDoesNotVibrate) {
    // Switched off after the launch and still obeyed, so the setting takes effect without a
    // restart; it silences the pulse but not the boost.
    store.SetInt("IsVibrationOn", 0);
    Tap(kMine);
    EXPECT_TRUE(Boosted());
    EXPECT_TRUE(device.Vibrations().empty());
}

TEST_F(TapEffectsTest, NothingHappensWhereTheTapMissesTheMine) {
    Tap(kBeside);
    EXPECT_FALSE(Economy().isTap);
    EXPECT_FALSE(particle->gameObject->activeSelf());
    EXPECT_TRUE(device.Vibrations().empty());
}

TEST_F(TapEffectsTest, ATapOnAHudButtonPressesTheButtonAndDoesNotBoost) {
    RaycastHit hit;
    // Makes sure the missing boost below is due to the button: the same ray with the same mask
    // does meet the mine here.
    ASSERT_TRUE(Physics::Raycast(ScreenRay::FromCamera(*Camera::main(), HudButtonCentre()), hit, 600, 1 << kMineLayer))
        << "the button lies over the mine";
    Tap(HudButtonCentre());
    // The click shows that the touch did arrive and went to the interface.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Economy().isTap);
    EXPECT_EQ(Economy().boostFactor, 1.0f);
    EXPECT_TRUE(device.Vibrations().empty());
}

TEST_F(TapEffectsTest, AnotherFingerRestingOnTheInterfaceKeepsATapOnTheMineFromBoosting) {
    // The tapping finger is over the mine itself; the other one, resting on the button, is enough
    // to block the boost.
    InputFeed::FeedTouches({Finger(0, kMine, TouchPhase::Began), Finger(1, HudButtonCentre(), TouchPhase::Stationary)});
    InputFeed::FeedTouches({Finger(0, kMine, TouchPhase::Ended), Finger(1, HudButtonCentre(), TouchPhase::Stationary)});
    Steps(2);
    EXPECT_FALSE(Economy().isTap);
    // An empty list is a frame with no fingers down, which lifts the resting one before the next
    // tap.
    InputFeed::FeedTouches({});
    Steps(1);
    Tap(kMine);
    EXPECT_TRUE(Boosted()) << "once the finger is lifted";
}

TEST_F(TapEffectsTest, ATapWhileABoosterRunsPlaysItsEffectButKeepsTheBoostersSpeed) {
    Economy().UpdateBooster(3);
    Tap(kMine);
    EXPECT_TRUE(Economy().isTap);
    EXPECT_TRUE(particle->isPlaying());
    EXPECT_EQ(device.Vibrations().size(), 1u);
    EXPECT_EQ(Economy().boostFactor, 3.0f);
    // Past the tap's 0.4 s: its end clears isTap but must not reset the factor to 1 while the
    // booster runs.
    Seconds(0.5);
    EXPECT_FALSE(Economy().isTap);
    EXPECT_EQ(Economy().boostFactor, 3.0f);
    EXPECT_FLOAT_EQ(Economy().currentSpeed, Economy().employeeSpeed() * 3);
}

}  // namespace
