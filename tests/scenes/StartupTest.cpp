// The way into play as a device goes it: first scene, start-up scene, gameplay scene, world;
// what a quit and a new launch bring back; and start-up with broken content.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 30.0;

std::string ActiveScene(SimSession& s) { return s.Send(R"({"cmd": "scene"})")["active"].get<std::string>(); }

// Runs one frame at a time until `scene` is active; answers the game time read just before the
// frame that let it in, or a negative number if it never came.
double FramesUntil(SimSession& s, const std::string& scene, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        double before = s.Get("Time.time").get<double>();
        s.Run(kFrame);
        if (ActiveScene(s) == scene) return before;
    }
    return -1.0;
}

// Launches and runs until the gameplay scene has its world (or gave up on it).
void LaunchIntoPlay(SimSession& s) {
    ASSERT_EQ(s.Launch()["ok"], true);
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 10}});
    ASSERT_EQ(met["met"], true) << met.dump();
}

// The shipped content with one file replaced, in a folder of its own.
class ContentCopy {
public:
    ContentCopy(const std::string& relativePath, const std::string& text) {
        namespace fs = std::filesystem;
        _dir = fs::temp_directory_path() /
               ("strata-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::copy(STRATA_SOURCE_DIR "/content", _dir, fs::copy_options::recursive);
        fs::create_directories((_dir / relativePath).parent_path());
        std::ofstream(_dir / relativePath, std::ios::trunc) << text;
    }
    ~ContentCopy() { std::filesystem::remove_all(_dir); }
    std::string dir() const { return _dir.string(); }

private:
    std::filesystem::path _dir;
};

TEST(StartupTest, AFreshLaunchReachesPlayNoEarlierThanFiveSecondsAfterStartUpBegan) {
    SimSession s;
    ASSERT_EQ(s.Launch()["ok"], true);
    EXPECT_EQ(ActiveScene(s), "Launch");
    ASSERT_GE(FramesUntil(s, "singletonScene"), 0.0);
    // The start-up component started in the frame that brought its scene in.
    double started = s.Get("Time.time").get<double>();
    double letIn = FramesUntil(s, "GamePlay");
    ASSERT_GE(letIn, 0.0);
    EXPECT_GE(letIn, started + 5.0 - 1e-4);
    EXPECT_LE(letIn, started + 5.0 + 2 * kFrame + 1e-4);

    Json done =
        s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 5}});
    EXPECT_EQ(done["met"], true);
    EXPECT_EQ(s.Send(R"({"cmd": "get", "path": "/GamePlay/World_0.name"})")["value"], "World_0");
    EXPECT_EQ(s.Get("LoadingAnimation.pnLoading.activeSelf"), false);

    // The new game is saved at once, before anything could interrupt it.
    Json saved = s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"];
    EXPECT_EQ(saved["IsFirstTimeStart"]["value"], 1);
    for (const char* key :
         {"TotalMoney", "TotalDiamonds", "EmployeeCurrentEarningAmount", "EmployeeEarningUpgradeAmount",
          "EmployeeSpeedUpgradeAmount", "EmployeeCountUpgradeAmount", "CurrentWorldIndex"})
        EXPECT_TRUE(saved.contains(key)) << key;
    EXPECT_EQ(saved["TotalMoney"]["type"], "string");

    // The scenes of the chain load without a problem.
    for (const auto& line : s.log().Since(0)) EXPECT_NE(line.text.rfind("scenes/", 0), 0u) << line.text;
}

TEST(StartupTest, QuitAndLaunchRestoreMoneyAndUpgrades) {
    SimSession s;
    LaunchIntoPlay(s);
    ASSERT_EQ(
        s.Send(Json{
            {"cmd", "set"}, {"path", "GameManager.totalMoney"}, {"value", {{"value", 5.0}, {"moneyPrefix", 2}}}})["ok"],
        true);
    for (const char* upgrade : {"UpdateEmployeeEarning", "UpdateEmployeeSpeed", "UpdateEmployeeSpeed"})
        ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", std::string("GameManager.") + upgrade}})["ok"], true)
            << upgrade;
    std::vector<std::string> fields = {"totalMoney",
                                       "currentEarningAmount",
                                       "currentEarningUpgradePrice",
                                       "currentSpeedUpgradePrice",
                                       "currentEmployeeCountPrice",
                                       "earningIndex",
                                       "speedIndex",
                                       "employeeSpeed",
                                       "timeToUpdateEarningFactor",
                                       "timeToUpdateSpeedFactor",
                                       "currentWorldIndex"};
    Json before;
    for (const auto& f : fields) before[f] = s.Get("GameManager." + f);
    EXPECT_EQ(before["earningIndex"], 2);
    EXPECT_EQ(before["speedIndex"], 3);
    ASSERT_EQ(s.Quit()["ok"], true);

    ASSERT_EQ(s.Launch()["ok"], true);
    Json met = s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.earningIndex"}, {"equals", 2}, {"timeout", 10}});
    ASSERT_EQ(met["met"], true);
    // Read in the first frames of play, before any miner can have paid a trip.
    for (const auto& f : fields) EXPECT_EQ(s.Get("GameManager." + f), before[f]) << f;
}

TEST(StartupTest, AnUnknownGameplaySceneIsReportedAndTheGameStaysUp) {
    SimSession s;
    ASSERT_EQ(s.Launch()["ok"], true);
    ASSERT_GE(FramesUntil(s, "singletonScene"), 0.0);
    ASSERT_EQ(s.Send(R"({"cmd": "set", "path": "LoadingScene.sceneName", "value": "NoSuchScene"})")["ok"], true);
    EXPECT_EQ(s.Run(7.0)["ok"], true);
    EXPECT_TRUE(s.Logged("Scene 'NoSuchScene' could not be loaded: no such scene file (scenes/NoSuchScene.json)"));
    EXPECT_EQ(ActiveScene(s), "singletonScene");
    EXPECT_EQ(s.Get("LoadingScene.async.failed"), true);
    EXPECT_EQ(s.Quit()["ok"], true);
}

TEST(StartupTest, ADamagedWorldFileGivesAClearMessageAndAnEmptyMine) {
    ContentCopy content("worlds/World_0.json", R"({"name": "World_0", "children": [)");
    SimSession s(SimSessionOptions{content.dir()});
    LaunchIntoPlay(s);
    EXPECT_TRUE(s.Logged(
        "World_0 could not be loaded (worlds/World_0.json is not valid JSON); the game goes on with an empty mine"));
    EXPECT_EQ(s.Get("LoadingAnimation.pnLoading.activeSelf"), false);
    EXPECT_EQ(s.Send(R"({"cmd": "get", "path": "/GamePlay/World_0"})")["ok"], false);
    // Play goes on: a trip still pays.
    ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "GameManager.UpdateMoney"})")["ok"], true);
    EXPECT_EQ(s.Get("GameManager.totalMoney"), (Json{{"value", 500.0}, {"moneyPrefix", 0}}));
    EXPECT_EQ(s.Run(2.0)["ok"], true);
    EXPECT_EQ(s.Quit()["ok"], true);
}

}  // namespace
