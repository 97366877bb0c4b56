/*
 * Drives the level-up panel through its opening, its three ways to claim and its delayed close
 * control, on the gameplay scene launched by the rewards fixture. Each test starts from the same
 * three upgrade prices, which fix the offer at 500 when the panel is shown. A claim then changes
 * the balance, the gems and the level, and the tests read the outcome from those shared objects.
 */
#include "RewardsFixture.h"

#include "engine/ui/Text.h"
#include "game/ui/HudScript.h"

namespace strata::test {
namespace {

class LevelUpPanelTest : public RewardsTest {
protected:
    // Launch has to come first, since SetPrices writes through the game manager that Launch looks
    // up.
    LevelUpPanelTest() {
        Launch();
        SetPrices(1000, 2000, 3000);
    }
    void Open() { gui->ShowPopUp(gui->levelUpPanel); }
    bool PanelOpen() const { return levelUp->gameObject->activeSelf(); }
    bool CrossShown() const { return levelUp->btnCloseLevelUp->activeSelf(); }
};

TEST_F(LevelUpPanelTest, OfferIsAQuarterOfTheAveragePriceTripledOrFivefold) {
    Open();
    // The average of 1000, 2000 and 3000 is 2000, and a quarter of that is 500.
    EXPECT_NEAR(levelUp->levelUpBonusMoney.Purge(), 500, 1e-9);
    EXPECT_EQ(levelUp->levelUpRewardText->text, "500");
    EXPECT_EQ(levelUp->levelUpRewardX3Text->text, Money(1500).ToString());
    EXPECT_EQ(levelUp->levelUpRewardX5Text->text, Money(2500).ToString());
}

TEST_F(LevelUpPanelTest, EachClaimPaysItsMultipleAndClosesThePanel) {
    struct Case {
        const char* name;
        std::function<void(LevelUpPanel&)> claim;
        double paid;
        int gemsTaken;
    };
    std::vector<Case> cases{
        {"plain", [](LevelUpPanel& p) { p.ClosePanel(); }, 500, 0},
        {"gems", [](LevelUpPanel& p) { p.GiveRewardWithGems(); }, 1500, 10},
        {"video", [](LevelUpPanel& p) { p.GiveRewardWithRewardedVideo(); }, 2500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases share one launch, so the gems are set afresh, and money and level are
        // compared with their values just before the claim.
        gm->totalDiamonds = 25;
        Open();
        ASSERT_TRUE(PanelOpen());
        double before = gm->totalMoney.Purge();
        int level = HudScript::CurrentLevel();
        c.claim(*levelUp);
        EXPECT_NEAR(gm->totalMoney.Purge() - before, c.paid, 1e-9);
        EXPECT_EQ(HudScript::CurrentLevel(), level + 1);
        EXPECT_EQ(gm->currentLevel, level + 1);
        EXPECT_EQ(gm->totalDiamonds, 25 - c.gemsTaken);
        EXPECT_FALSE(PanelOpen());
        EXPECT_TRUE(gui->uiStack().empty());
        EXPECT_TRUE(gui->bonusesPanel->activeSelf());
    }
}

TEST_F(LevelUpPanelTest, OnlyOneClaimPerOffer) {
    Open();
    levelUp->GiveRewardWithRewardedVideo();
    double after = gm->totalMoney.Purge();
    int level = HudScript::CurrentLevel();
    // Once the offer is taken, neither the plain close nor a second video may pay or raise the
    // level.
    levelUp->ClosePanel();
    levelUp->GiveRewardWithRewardedVideo();
    EXPECT_EQ(gm->totalMoney.Purge(), after);
    EXPECT_EQ(HudScript::CurrentLevel(), level);
}

TEST_F(LevelUpPanelTest, TooFewGemsOpenTheNotEnoughPanelAndPayNothing) {
    // One gem short of the 10 that the tripled claim takes.
    gm->totalDiamonds = 9;
    Open();
    double before = gm->totalMoney.Purge();
    levelUp->GiveRewardWithGems();
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(gui->notEnoughPanel->gameObject->activeSelf());
    EXPECT_EQ(gm->totalMoney.Purge(), before);
    EXPECT_EQ(gm->totalDiamonds, 9);
    EXPECT_EQ(HudScript::CurrentLevel(), 0);
    EXPECT_TRUE(levelUp->isOfferOpen());
}

TEST_F(LevelUpPanelTest, TheCloseControlShowsOnlyAfterOnePointThreeSeconds) {
    Open();
    EXPECT_FALSE(CrossShown());
    Run(1.2);
    EXPECT_FALSE(CrossShown());
    Run(0.2);
    EXPECT_TRUE(CrossShown());
    Run(0.5);
    EXPECT_FLOAT_EQ(levelUp->btnCloseLevelUp->transform.localScale.x, 1.0f);
}

TEST_F(LevelUpPanelTest, ClosedEarlyAndReopenedTheCloseControlWaitsAgain) {
    gm->totalDiamonds = 50;
    Open();
    Run(0.5);
    levelUp->GiveRewardWithGems();
    Run(1.0);  // past the first opening's 1.3 s
    // The first opening began 1.5 s ago, so a wait left over from it must not bring the control up
    // here.
    Open();
    EXPECT_FALSE(CrossShown());
    Run(1.2);
    EXPECT_FALSE(CrossShown());
    Run(0.2);
    EXPECT_TRUE(CrossShown());
}

}  // namespace
}  // namespace strata::test
