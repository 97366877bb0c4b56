/*
 * Checks the golden dig panel in a launched game: the opening animation, its restart on a second
 * showing, and the reward the panel offers. Showing the panel starts a multiplier that moves
 * together with two fill layers and an arrow, while the reward closes the panel and raises the
 * earning factor for a limited time.
 */
#include "RewardsFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace strata::test {
namespace {

class GoldenPanelTest : public RewardsTest {
protected:
    GoldenPanelTest() { Launch(); }
    void Open() { gui->ShowPopUp(gui->goldenDigPanel); }
    std::string Shown() const { return golden->multiplierText->text; }
};

TEST_F(GoldenPanelTest, TheMultiplierClimbsFromOneToFourAfterASecond) {
    Open();
    EXPECT_EQ(Shown(), "x1");
    EXPECT_EQ(golden->goldenLayer->fillAmount(), 0.0f);
    EXPECT_EQ(golden->graphLayer->fillAmount(), 0.0f);
    Vector3 start = golden->arrowStart->position();
    EXPECT_EQ(golden->arrow->transform.position(), start);
    Run(1.0);
    EXPECT_EQ(Shown(), "x1");
    Run(3.0);
    EXPECT_EQ(Shown(), "x4");
    EXPECT_FLOAT_EQ(golden->goldenLayer->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(golden->graphLayer->fillAmount(), 1.0f);
    Vector3 end = golden->arrowEnd->position();
    EXPECT_NEAR(golden->arrow->transform.position().x, end.x, 1e-3);
    EXPECT_NEAR(golden->arrow->transform.position().y, end.y, 1e-3);
}

TEST_F(GoldenPanelTest, ReopeningRestartsTheAnimationFromOne) {
    Open();
    Run(2.0);  // half way through the climb
    golden->ClosePanel();
    Open();
    EXPECT_EQ(Shown(), "x1");
    EXPECT_EQ(golden->goldenLayer->fillAmount(), 0.0f);
    // Stays inside the new showing's opening second. A count left over from the first showing
    // would be 2.9 s in by now and past x1.
    Run(0.9);
    EXPECT_EQ(Shown(), "x1") << "the earlier showing's count must not go on";
    Run(3.0);
    EXPECT_EQ(Shown(), "x4");
}

TEST_F(GoldenPanelTest, TheGoldenRewardQuadruplesTripsForThirtySecondsAfterTheLastActivation) {
    Open();
    RewardButton* video = ButtonOf(RewardType::GoldenBonus);
    ASSERT_NE(video, nullptr);
    video->Rewarded();
    EXPECT_FALSE(golden->gameObject->activeSelf()) << "the reward closes its panel";
    EXPECT_FLOAT_EQ(gm->goldenEarningFactor, 4.0f);
    // The difference across a single payment isolates what one trip earns.
    double before = gm->totalMoney.Purge();
    gm->UpdateMoney();
    EXPECT_NEAR(gm->totalMoney.Purge() - before, 4 * gm->updatedRewardAmount.Purge(), 1e-9);

    Run(20.0);
    video->Rewarded();  // a second activation restarts the 30 s
    // This is 49.5 s after the first activation, past its own 30 s, so the factor holds only
    // because of the second. One more second makes 30.5 s since that one, and the factor drops to
    // 1: activations restart the time and do not add up to 60 s.
    Run(29.5);
    EXPECT_FLOAT_EQ(gm->goldenEarningFactor, 4.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(gm->goldenEarningFactor, 1.0f);
    EXPECT_FALSE(gm->isGoldenEffectEnable);
}

}  // namespace
}  // namespace strata::test
