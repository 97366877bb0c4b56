#include "services/device/QualityGovernor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strata {
namespace {

void RunAt(QualityGovernor& governor, double framesPerSecond, double seconds) {
    int frames = static_cast<int>(std::lround(seconds * framesPerSecond));
    for (int i = 0; i < frames; ++i) governor.Tick(1.0 / framesPerSecond);
}

TEST(QualityGovernorTest, StartsAtTheBestQualityAndStepsDownOneLevelAtATime) {
    QualityGovernor governor;
    ASSERT_EQ(governor.levelCount(), 3);
    EXPECT_EQ(governor.level(), 2);
    EXPECT_EQ(governor.current().name, "High");
    EXPECT_TRUE(governor.DecreaseLevel());
    EXPECT_EQ(governor.current().name, "Medium");
    EXPECT_TRUE(governor.DecreaseLevel());
    EXPECT_FALSE(governor.DecreaseLevel());
    EXPECT_EQ(governor.level(), 0);
    EXPECT_TRUE(governor.enabled()) << "its own downgrade does not switch the governor off";
}

TEST(QualityGovernorTest, FiveSecondsBelowTwentyFramesLowerTheQualityOnce) {
    struct Case {
        double fps;
        double seconds;
        int level;
    };
    for (Case c : {Case{30, 60, 2}, Case{20, 60, 2}, Case{15, 4, 2}, Case{15, 5, 1}, Case{15, 9, 1}, Case{15, 10, 0}}) {
        QualityGovernor governor;
        RunAt(governor, c.fps, c.seconds);
        EXPECT_EQ(governor.level(), c.level) << c.fps << " fps for " << c.seconds << " s";
    }
}

TEST(QualityGovernorTest, AFastSecondInBetweenStartsTheDelayAgain) {
    QualityGovernor governor;
    RunAt(governor, 10, 4);
    RunAt(governor, 30, 1);
    RunAt(governor, 10, 4);
    EXPECT_EQ(governor.level(), 2);
    RunAt(governor, 10, 1);
    EXPECT_EQ(governor.level(), 1);
}

TEST(QualityGovernorTest, AManualChangeSwitchesTheGovernorOff) {
    QualityGovernor governor;
    governor.SetLevel(1);
    EXPECT_FALSE(governor.enabled());
    RunAt(governor, 5, 60);
    EXPECT_EQ(governor.level(), 1);
    governor.SetLevel(99);
    EXPECT_EQ(governor.level(), 2);
    governor.SetLevel(-4);
    EXPECT_EQ(governor.level(), 0);
}

}  // namespace
}  // namespace strata
