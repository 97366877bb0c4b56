#include "SimSession.h"

#include <gtest/gtest.h>

using namespace strata::test;

namespace {

TEST(LaunchSmokeTest, LaunchesRunsASecondAndReadsTheGameTime) {
    SimSession s;
    EXPECT_EQ(s.Launch()["ok"], true);
    EXPECT_EQ(s.Run(1.0)["frames"], 30);
    EXPECT_NEAR(s.Get("Time.time").get<double>(), 1.0, 1e-5);

    // The first scene is the one that holds the ad manager (the start-up chain is StartupTest's).
    EXPECT_EQ(s.Get("AdsManager.gameObject.name"), "AdsManager");
    EXPECT_EQ(s.Quit()["ok"], true);
}

}  // namespace
