#include "SimSession.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace strata::test;

namespace {

TEST(LaunchSmokeTest, LaunchesRunsASecondAndReadsTheGameTime) {
    SimSession s;
    EXPECT_EQ(s.Launch()["ok"], true);
    EXPECT_EQ(s.Run(1.0)["frames"], 30);
    EXPECT_NEAR(s.Get("Time.time").get<double>(), 1.0, 1e-5);

    // UPDATE WHEN content/scenes/Launch.json LANDS: until then the first scene is missing, which
    // is logged and leaves an empty app running. Once the scene exists, check its start-up here
    // instead (and drop this branch).
    if (!std::filesystem::exists(STRATA_SOURCE_DIR "/content/scenes/Launch.json")) {
        EXPECT_TRUE(s.Logged("Scene 'Launch' could not be loaded: no such scene file (scenes/Launch.json)"));
    }
    EXPECT_EQ(s.Quit()["ok"], true);
}

}  // namespace
