/*
 * Follows the launch from the Launch scene through singletonScene to GamePlay, using the shipped
 * scenes and empty worlds. LoadingScene holds gameplay back for five seconds, reports through
 * onStartupDone and keeps its load operation in async, where a failure can be read. The tests
 * check that timing, the state a fresh launch leaves behind, a gameplay scene that does not exist,
 * and a second start-up component.
 */
#include "EconomyFixture.h"

#include "game/economy/DataManager.h"
#include "game/economy/LoadingAnimation.h"
#include "game/economy/LoadingScene.h"

namespace strata::test {
namespace {

class StartupChainTest : public EconomyTest {
protected:
    StartupChainTest() {
        UseShippedScenes();
        AddEmptyWorld(0);
        AddEmptyWorld(1);
    }
    ~StartupChainTest() override { LoadingScene::Instance = nullptr; }

    // Runs frames of `dt` until `scene` is active; answers the game time at the start of the frame
    // that let it in, or a negative number after `limit` frames.
    double RunUntilActive(const std::string& scene, double dt, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            // Read before the frame, because the frame itself moves the clock on and the caller
            // wants the time at which the scene was let in.
            double before = engine.time();
            engine.Frame(dt);
            if (ActiveScene() == scene) return before;
        }
        return -1.0;
    }
};

TEST_F(StartupChainTest, GameplayIsLetInNoEarlierThanFiveSecondsAfterStartUpBegan) {
    // From smooth to very slow frames, since the wait must hold whatever the frame length.
    for (double dt : {1.0 / 60.0, 1.0 / 30.0, 0.25, 1.0}) {
        SCOPED_TRACE(dt);
        engine.CloseAllScenes();
        int startupsDone = 0;
        LoadingScene::onStartupDone = [&] { ++startupsDone; };
        engine.LoadScene("Launch");
        ASSERT_GE(RunUntilActive("singletonScene", dt), 0.0);
        // The start-up component started in the frame that brought its scene in.
        double started = engine.time();
        ASSERT_NE(LoadingScene::Instance, nullptr);
        double letIn = RunUntilActive("GamePlay", dt);
        ASSERT_GE(letIn, 0.0);
        EXPECT_GE(letIn, started + 5.0 - 1e-9);
        // Allows two frames of delay, each counted as at most a third of a second: steps of 0.25
        // give a limit of 5.5 seconds, and steps of 1.0 about 5.67. The 1e-9 absorbs rounding.
        EXPECT_LE(letIn, started + 5.0 + 2.0 * std::min(dt, 1.0 / 3.0) + 1e-9);
        EXPECT_EQ(startupsDone, 1);
    }
}

TEST_F(StartupChainTest, AFreshLaunchReachesPlayWithTheSavedGameInPlace) {
    engine.LoadScene("Launch");
    ASSERT_GE(RunUntilActive("GamePlay", 1.0 / 30.0), 0.0);
    Frames(2);
    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->isLoadingDone);
    EXPECT_NE(engine.ResolvePath("World_0"), nullptr);
    ASSERT_NE(LoadingAnimation::Instance, nullptr);
    EXPECT_FALSE(LoadingAnimation::Instance->pnLoading->activeSelf()) << "the overlay hides once the world is in place";
    ASSERT_NE(LoadingScene::Instance, nullptr);
    ASSERT_NE(LoadingScene::Instance->loadObject(), nullptr);
    EXPECT_EQ(LoadingScene::Instance->loadObject()->name, "LoadingView");
    EXPECT_NE(RemoteAbTesting::Instance, nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<DataManager>().size(), 1u);
    EXPECT_EQ(store.Persisted().at("IsFirstTimeStart"), PrefValue::Int(1));
    EXPECT_TRUE(store.Persisted().count("TotalMoney"));
    // The first gameplay start sets this, so the one-time remote step is skipped on later
    // launches.
    EXPECT_EQ(Preferences::Instance().isOneTimeDataSet, 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << "the shipped scenes load without a problem";
}

TEST_F(StartupChainTest, AnUnknownGameplaySceneIsReportedAndTheGameStaysUp) {
    AddScene(
        "singletonScene",
        R"([{"name": "LoadingScene", "components": [{"type": "LoadingScene", "fields": {"sceneName": "NoSuchScene"}}]}])");
    engine.LoadScene("Launch");
    ASSERT_GE(RunUntilActive("singletonScene", 0.1), 0.0);
    // Six seconds takes the run past the five-second wait, so the load has been attempted.
    Run(6.0, 0.1);
    EXPECT_EQ(ActiveScene(), "singletonScene");
    EXPECT_TRUE(Logged("Scene 'NoSuchScene' could not be loaded: no such scene file (scenes/NoSuchScene.json)"));
    ASSERT_NE(LoadingScene::Instance, nullptr);
    ASSERT_NE(LoadingScene::Instance->async, nullptr);
    EXPECT_TRUE(LoadingScene::Instance->async->failed());
}

TEST_F(StartupChainTest, ASecondStartUpComponentRemovesItselfWithoutASecondSequence) {
    int startupsDone = 0;
    LoadingScene::onStartupDone = [&] { ++startupsDone; };
    AddScene(
        "Again",
        R"([{"name": "LoadingScene", "components": [{"type": "LoadingScene", "fields": {"sceneName": "GamePlay"}}]}])");
    Load("singletonScene");
    LoadingScene* first = LoadingScene::Instance;
    Load("Again");
    // Longer than a whole start-up wait, so a second sequence would have had time to finish and
    // raise the count to 2.
    Run(7.0, 0.1);
    EXPECT_EQ(LoadingScene::Instance, first);
    EXPECT_EQ(engine.FindObjectsOfType<LoadingScene>().size(), 1u);
    EXPECT_EQ(startupsDone, 1);
}

}  // namespace
}  // namespace strata::test
