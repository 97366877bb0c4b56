/*
 * Checks that one held finger on the interface is enough to count as over it, and that nothing
 * counts without an event system. The fixture loads the scene and lets time run; Hold then feeds
 * the fingers, and IsPointerOverUi is asked.
 */
#include "EconomyFixture.h"

#include "engine/ui/EventSystem.h"
#include "game/economy/DataManager.h"

namespace strata::test {
namespace {

class PointerOverUiTest : public EconomyTest {
protected:
    PointerOverUiTest() {
        UseShippedScenes();
        AddEmptyWorld(0);
        Load("singletonScene");
        Run(5.2, 0.1);
        Frames(2);
    }
    // The static pointer would outlive this fixture, so it is cleared for the next test.
    ~PointerOverUiTest() override { LoadingScene::Instance = nullptr; }

    void Hold(std::vector<Vector2> fingers) {
        std::vector<Touch> touches;
        for (std::size_t i = 0; i < fingers.size(); ++i)
            touches.push_back(Touch{static_cast<int>(i), fingers[i], {0, 0}, TouchPhase::Began});
        InputFeed::FeedTouches(touches);
        Frames(1);
    }
};

TEST_F(PointerOverUiTest, AnyFingerOnTheInterfaceCounts) {
    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->eventSystem, nullptr);
    Vector2 hud = *EventSystem::ScreenCenterOf(engine.ResolvePath("/GamePlay/Canvas/Hud"));
    Vector2 mine{540, 700};
    EXPECT_FALSE(gm->IsPointerOverUi()) << "no finger down";
    Hold({mine});
    EXPECT_FALSE(gm->IsPointerOverUi());
    // The first finger is off the interface, so looking at that one alone would give false.
    Hold({mine, hud});
    EXPECT_TRUE(gm->IsPointerOverUi());
    Hold({hud});
    EXPECT_TRUE(gm->IsPointerOverUi());
}

TEST_F(PointerOverUiTest, WithoutAnEventSystemNothingIsOverTheInterface) {
    GameManager* gm = GameManager::Instance;
    engine.DestroyImmediate(engine.ResolvePath("/GamePlay/EventSystem"));
    gm->eventSystem = nullptr;
    // This same point gives true in the test above.
    Hold({*EventSystem::ScreenCenterOf(engine.ResolvePath("/GamePlay/Canvas/Hud"))});
    EXPECT_FALSE(gm->IsPointerOverUi());
}

}  // namespace
}  // namespace strata::test
