// The life of the shipped mine outside its layers, as a player sees it: the box every tenth stone
// drop and the helicopter that carries it off, a gem stone that pays once and stays collected,
// and the tap boost, which a press on the interface does not give.
#include "SimSession.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/mine/OuterStone.h"
#include "game/mine/ScreenRay.h"
#include "game/mine/TapEffects.h"

#include <gtest/gtest.h>

#include <optional>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 30.0;  // the session's default frame rate

// Each test gets its own session. The helpers drive it through protocol commands, and a few tests
// also reach into the running engine to find objects or cast rays. An ASSERT leaves only the
// function it stands in, which is why helpers that use one return void.
class DropsTest : public ::testing::Test {
protected:
    // Brings the session to running gameplay: launch, wait up to 15 s for loading, then one more
    // second. It also serves for the second launch after a Quit, so it must not count on a fresh
    // session.
    void Play() {
        ASSERT_EQ(s.Launch()["ok"], true);
        Json met = s.Send(
            Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
        ASSERT_EQ(met["met"], true) << met.dump();
        s.Run(1.0);
    }
    // Fetched on every call, so no engine reference is held across a Quit and a second Launch.
    Engine& TheEngine() { return *s.app().host().engine(); }
    double Now() { return s.Get("Time.time").get<double>(); }
    void Set(const std::string& path, Json value) {
        ASSERT_EQ(s.Send(Json{{"cmd", "set"}, {"path", path}, {"value", std::move(value)}})["ok"], true) << path;
    }
    Json Call(const std::string& path, Json args = Json::array()) {
        return s.Send(Json{{"cmd", "call"}, {"path", path}, {"args", std::move(args)}});
    }
    // Asks for no frames between the calls, so a batch of drops adds no waiting time of its own to
    // the timings below.
    void Drops(int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(Call("MiningManager.ShowStone", Json::array({0}))["ok"], true);
    }
    // The flag goes up with the drop that starts a box and helicopter cycle and comes down when
    // the flight is over.
    bool CycleRunning() { return s.Get("MiningManager._alreadyCalled").get<bool>(); }

    // One frame with one finger at (x, y).
    void Finger(Vector2 at, const char* phase) {
        Json touches = Json::array({{{"id", 0}, {"x", at.x}, {"y", at.y}, {"phase", phase}}});
        ASSERT_EQ(s.Send(Json{{"cmd", "touch"}, {"touches", touches}})["ok"], true);
        // The phase needs a frame to be handled before the next one is sent. Each call therefore
        // moves the clock by 1/30 s, which the tap timings have to count in.
        s.Run(kFrame);
    }
    // Whether a tap at this screen point would reach the mine's touch area, interface aside.
    bool OverTheMine(Vector2 at) {
        const Camera* camera = Camera::main();
        auto* tap = TheEngine().FindObjectOfType<TapEffects>();
        if (!camera || !tap) return false;
        RaycastHit hit;
        // Uses the ray length and mask of TapEffects itself, so changes to either carry over to
        // this check.
        return Physics::Raycast(ScreenRay::FromCamera(*camera, at), hit, TapEffects::kRayLength, tap->tapMask);
    }
    // Counts every request so far, so a test compares it with an earlier count.
    std::size_t Vibrations() { return s.Send(R"({"cmd": "vibrations"})")["requests"].size(); }
    static float Distance(const Json& a, const Json& b) {
        return math::Distance(Vector3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>()),
                              Vector3(b[0].get<float>(), b[1].get<float>(), b[2].get<float>()));
    }

    SimSession s;
};

// Ten drops start a cycle, ten more come while it runs and only raise the counter to 20. Once it
// has ended, drops 21 to 29 start nothing and the 30th starts the next one. A multiple of ten met
// during a cycle is thus passed over, not saved up.
TEST_F(DropsTest, TheTwentiethDropDuringACycleStartsNoBoxAndTheThirtiethDoes) {
    Play();
    Set("GameManager.currentSpeed", 0);  // the miner stands still, so only the test drops stones
    ASSERT_EQ(s.Get("MiningManager._boxCounter"), 0);
    Drops(10);
    EXPECT_TRUE(CycleRunning());
    s.Run(5.0);
    Drops(10);
    EXPECT_EQ(s.Get("MiningManager._boxCounter"), 20);
    EXPECT_EQ(s.Get("MiningManager.helicopter.gameObject.activeSelf"), true) << "the first helicopter is on its way";
    // A cycle lasts about 10.25 s and 5 s have passed, so some 5.25 s are left. The 7 s limit
    // covers that, but not a cycle started afresh by the 20th drop.
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "MiningManager._alreadyCalled"}, {"equals", false}, {"timeout", 7}});
    ASSERT_EQ(met["met"], true);
    EXPECT_FALSE(CycleRunning()) << "the 20th drop came 5 s into the cycle and started nothing";
    EXPECT_EQ(s.Get("MiningManager.helicopter.gameObject.activeSelf"), false);
    EXPECT_EQ(s.Get("MiningManager.box.activeSelf"), false);
    Drops(9);
    EXPECT_FALSE(CycleRunning());
    Drops(1);
    EXPECT_TRUE(CycleRunning()) << "the 30th drop";
}

TEST_F(DropsTest, TheHelicopterFlightEndsTheCycleAndWaitsForTheNext) {
    Play();
    Set("GameManager.currentSpeed", 0);
    Drops(10);
    const double start = Now();
    Json met = s.Send(
        Json{{"cmd", "run_until"}, {"path", "MiningManager._alreadyCalled"}, {"equals", false}, {"timeout", 12}});
    ASSERT_EQ(met["met"], true);
    // The margin of 0.3 s is nine frames at the default rate.
    EXPECT_NEAR(Now() - start, 10.25, 0.3);
    EXPECT_EQ(s.Get("MiningManager.helicopter.gameObject.activeSelf"), false);
    EXPECT_EQ(s.Get("MiningManager.box.activeSelf"), false);
    EXPECT_LT(
        Distance(s.Get("MiningManager.box.transform.position"), s.Get("MiningManager.boxPosition.transform.position")),
        1e-3f)
        << "the box is back on its carrier";
    EXPECT_LT(Distance(s.Get("MiningManager.helicopter.transform.position"),
                       s.Get("MiningManager.spawnPoint.transform.position")),
              1e-3f)
        << "the helicopter waits at its spawn point";
}

TEST_F(DropsTest, AGemStonePaysOnceAndStaysCollectedAfterARestart) {
    Play();
    OuterStone* gem = nullptr;
    // If the world holds several gem stones, the last one found is used.
    for (OuterStone* stone : TheEngine().FindObjectsOfType<OuterStone>())
        if (stone->isGem) gem = stone;
    ASSERT_NE(gem, nullptr) << "the first world has a gem stone";
    // Copied out now, because the checks after the restart cannot use a pointer into the first
    // run's scene.
    const int id = gem->id;
    const int gems = gem->gemsToGiven;
    const int before = s.Get("GameManager.totalDiamonds").get<int>();
    // Two miners' axes touch it.
    for (int i = 0; i < 2; ++i) {
        GameObject* axe = TheEngine().CreateGameObject("TestAxe" + std::to_string(i));
        axe->tag = "Axe";
        axe->AddComponent<SphereCollider>()->isTrigger = true;
        // Read anew for each axe, so the second is put where the stone is by then.
        axe->transform.SetPosition(gem->transform->position());
        s.Run(0.1);
        // The first axe is gone before the second is made, so the second touch is a separate
        // contact.
        TheEngine().Destroy(axe);
    }
    // Finds the stone by its id, which works in the relaunched game too.
    const std::string stone = "OuterStone{id=" + std::to_string(id) + "}";
    Json met = s.Send(
        Json{{"cmd", "run_until"}, {"path", stone + ".gameObject.activeSelf"}, {"equals", false}, {"timeout", 5}});
    ASSERT_EQ(met["met"], true) << "it flew to the counter and was paid";
    // Leaves time for a second payment, if one were made, to show in the total.
    s.Run(3.0);
    EXPECT_EQ(s.Get("GameManager.totalDiamonds"), before + gems);
    EXPECT_EQ(s.Get("MiningManager._isOuterStoneDropped[" + std::to_string(id) + "]"), true);

    // The same session is launched again, so the stone's state has to come from what the game
    // saved. The unchanged total shows that loading does not pay for it again.
    ASSERT_EQ(s.Quit()["ok"], true);
    Play();
    EXPECT_EQ(s.Get(stone + ".gameObject.activeSelf"), false) << "collected for good";
    EXPECT_EQ(s.Get("MiningManager._isOuterStoneDropped[" + std::to_string(id) + "]"), true);
    EXPECT_EQ(s.Get("GameManager.totalDiamonds"), before + gems);
}

TEST_F(DropsTest, TwoTapsAThirdOfASecondApartKeepTheBoostUntilALittleAfterTheSecond) {
    Play();
    const Vector2 mine{540, 900};
    ASSERT_TRUE(OverTheMine(mine));
    const std::size_t vibrations = Vibrations();
    Finger(mine, "Began");
    const double first = Now();
    EXPECT_EQ(s.Get("GameManager.isTap"), true);
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 2.0);
    Finger(mine, "Ended");
    while (Now() < first + 0.3 - kFrame / 2) s.Run(kFrame);
    Finger(mine, "Began");
    const double second = Now();
    Finger(mine, "Ended");
    // Stays negative until the boost is seen to end; the loop gives up after 30 frames, one
    // second.
    double end = -1;
    for (int i = 0; i < 30 && end < 0; ++i) {
        s.Run(kFrame);
        if (!s.Get("GameManager.isTap").get<bool>()) end = Now();
    }
    ASSERT_GT(end, 0) << "the boost ends";
    EXPECT_GE(end - second, 0.4 - 1e-4);
    // The end is seen only at frame steps, so it may come up to one frame after the 0.4 s.
    EXPECT_LE(end - second, 0.4 + kFrame + 1e-4);
    EXPECT_GT(end - first, 0.6) << "the first tap's 0.4 s did not end it";
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 1.0);
    EXPECT_EQ(Vibrations(), vibrations + 2) << "a short pulse per tap";
}

TEST_F(DropsTest, APressOnAHudButtonOverTheMineDoesNotBoost) {
    Play();
    std::optional<std::string> over;
    // Pressable or not (an upgrade the player cannot pay yet): a finger on it is on the interface.
    for (Button* b : TheEngine().FindObjectsOfType<Button>())
        if (b->isActiveAndEnabled())
            if (auto at = EventSystem::ScreenCenterOf(b->gameObject); at && OverTheMine(*at))
                over = b->gameObject->Path();
    if (!over) GTEST_SKIP() << "no control of this gameplay screen lies over the mine";
    ASSERT_EQ(s.Send(Json{{"cmd", "press"}, {"object", *over}})["ok"], true) << *over;
    // Three frames are 0.1 s, well inside the 0.4 s a boost lasts, so one started by the press
    // would still be on at the checks.
    s.Run(3 * kFrame);
    EXPECT_EQ(s.Get("GameManager.isTap"), false) << *over;
    EXPECT_EQ(s.Get("GameManager.boostFactor"), 1.0);
    // Counted from launch, so the press gave no pulse of any kind.
    EXPECT_EQ(Vibrations(), 0u);
}

}  // namespace
