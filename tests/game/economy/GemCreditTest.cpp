/*
 * Tests gem credits at two levels: GemCountUp alone, with times passed in by hand, and then
 * through GameManager, where engine frames move the count and callbacks and the store are watched.
 * A credit waits 0.75 s and then pays out over 1.5 s into a total that may change meanwhile.
 * Saving or disabling in between must still account for every gem owed.
 */
#include "EconomyFixture.h"

#include "game/economy/DataManager.h"
#include "game/economy/GemCountUp.h"

namespace strata::test {
namespace {

TEST(GemCountUp, EachCreditWaitsThenCountsLinearlyInWholeGems) {
    GemCountUp count;
    int total = 100;
    count.Add(30, 0.0);
    EXPECT_FALSE(count.Advance(0.74, total));
    EXPECT_EQ(total, 100);
    count.Advance(0.75 + 0.75, total);  // half way
    EXPECT_EQ(total, 115);
    count.Advance(0.75 + 0.76, total);  // 15.2 due: still 15 whole gems
    EXPECT_EQ(total, 115);
    count.Advance(0.75 + 1.5, total);
    EXPECT_EQ(total, 130);
    EXPECT_TRUE(count.Empty());
}

TEST(GemCountUp, OverlappingCreditsAddUpExactlyWhateverElseChangesTheTotal) {
    // A credit ends 2.25 s after it is added, so a gap of 0 runs both together and 2.2 overlaps
    // only the last 0.05 s of the first.
    for (double gap : {0.0, 0.3, 1.0, 2.2}) {
        SCOPED_TRACE(gap);
        GemCountUp count;
        int total = 5;
        count.Add(10, 0.0);
        bool added = false;
        for (int frame = 0; frame < 360; ++frame) {
            double t = frame / 60.0;
            if (!added && t >= gap) {
                count.Add(30, t);
                added = true;
            }
            // Frame 72 is at 1.2 s. The debit survives only because Advance adds the newly due
            // gems to the total and does not write back a remembered one.
            if (frame == 72) total -= 4;  // a purchase in the middle of the counts
            int before = total;
            count.Advance(t, total);
            EXPECT_GE(total, before);
        }
        EXPECT_EQ(total, 5 + 10 + 30 - 4);
        EXPECT_EQ(count.Owed(), 0);
    }
}

TEST(GemCountUp, FlushPaysEverythingOwedAtOnce) {
    GemCountUp count;
    int total = 0;
    count.Add(10, 0.0);
    count.Add(7, 0.5);
    count.Advance(1.5, total);
    // At 1.5 s the first credit has paid 5 of 10 and the second 1 of 7, so the total is 6 and 11
    // are owed.
    EXPECT_EQ(count.Owed(), 17 - total);
    EXPECT_TRUE(count.Flush(total));
    EXPECT_EQ(total, 17);
    EXPECT_FALSE(count.Flush(total));
}

class GemCreditTest : public EconomyTest {
protected:
    GemCreditTest() {
        engine.CreateGameObject("DataManager")->AddComponent<DataManager>();
        gm = NewManager();
        Frames(1);
    }
    GameManager* gm = nullptr;
};

TEST_F(GemCreditTest, TwoCreditsWithinTheCountBothArriveInFull) {
    std::vector<bool> flights;
    int refreshes = 0;
    GameManager::onShowMoveAbleGems = [&](bool showLess) { flights.push_back(showLess); };
    GameManager::onDiamondsChanged = [&] { ++refreshes; };
    gm->totalDiamonds = 50;
    gm->UpdateDiamonds(10, true);
    EXPECT_EQ(flights, std::vector<bool>{true}) << "the gems fly at once";
    Run(1.0);
    gm->UpdateDiamonds(30, false);
    // Now at 1.5 s: the first credit is half paid and the second still waits until 1.75 s.
    Run(0.5);
    EXPECT_GT(gm->totalDiamonds, 50);
    EXPECT_LT(gm->totalDiamonds, 90);
    Run(2.25);
    EXPECT_EQ(gm->totalDiamonds, 90);
    EXPECT_EQ(flights, (std::vector<bool>{true, false}));
    EXPECT_GT(refreshes, 2);
    EXPECT_EQ(gm->pendingDiamonds(), 0);
}

TEST_F(GemCreditTest, NothingArrivesDuringTheWait) {
    gm->UpdateDiamonds(30, false);
    Run(0.7, 0.05);
    EXPECT_EQ(gm->totalDiamonds, 0);
    Run(0.05 + 1.5 + 0.05, 0.05);
    EXPECT_EQ(gm->totalDiamonds, 30);
}

TEST_F(GemCreditTest, ASaveDuringTheCountKeepsTheWholeCredit) {
    gm->UpdateDiamonds(40, false);
    Run(1.2);
    ASSERT_LT(gm->totalDiamonds, 40);
    engine.ApplicationPause(true);
    // About 12 of the 40 gems have arrived by 1.2 s, so the save adds the ones still owed.
    EXPECT_EQ(store.Persisted().at("TotalDiamonds"), PrefValue::Int(40));
    Run(2.0);
    // The count goes on after the save and ends at 40, so the saved gems are not paid twice.
    EXPECT_EQ(gm->totalDiamonds, 40);
}

TEST_F(GemCreditTest, ClosingTheSceneMidCountLosesNoGems) {
    gm->totalDiamonds = 3;
    gm->UpdateDiamonds(20, false);
    Run(0.4);  // still waiting
    gm->UpdateDiamonds(5, true);
    gm->gameObject->SetActive(false);
    // Disabling pays both waiting credits at once: 3 + 20 + 5 = 28.
    EXPECT_EQ(gm->totalDiamonds, 28);
    EXPECT_EQ(store.Persisted().at("TotalDiamonds"), PrefValue::Int(28));
}

TEST_F(GemCreditTest, DebitTakesGemsAtOnceAndRefreshes) {
    int refreshes = 0;
    GameManager::onDiamondsChanged = [&] { ++refreshes; };
    gm->totalDiamonds = 25;
    gm->DetectDiamonds(20);
    EXPECT_EQ(gm->totalDiamonds, 5);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace strata::test
