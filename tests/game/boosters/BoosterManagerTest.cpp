/*
 * Exercises the booster manager with a real economy behind it: how purchases stack or merge, what
 * the strip shows, what is saved, and how a later run picks up the time left. A purchase becomes a
 * countdown per factor, and the sum of the running factors becomes the economy's boost. Start
 * times and lengths are kept in the store under keys named after the countdown objects, and
 * restoring compares them with the wall clock. The restore tests therefore close the game, move
 * the clock and open it again. Instant cash is separate: it prices a stretch of time in whole
 * earning cycles and pays on collect.
 */
#include "BoostersFixture.h"

#include "game/ui/BasePanel.h"
#include "game/ui/GamePlayGui.h"

namespace strata::test {
namespace {

class BoosterManagerTest : public BoostersTest {
protected:
    BoosterManagerTest() {
        economy = Economy(10000);
        parts = Manager();
        manager = parts.manager;
        Frames(1);  // the manager starts: nothing saved, nothing to restore
    }

    // Buys a booster through the manager's stacking rules, bypassing the shop's prices.
    void Add(int factor, int minutes) { manager->ActivateNewBooster(factor, minutes * 60); }

    GameManager* economy = nullptr;
    ManagerParts parts;
    BoosterManager* manager = nullptr;
};

TEST_F(BoosterManagerTest, SameFactorAgainMergesIntoOneCountdownWithBothTimes) {
    Add(2, 10);
    Play(60);
    Add(2, 5);
    Frames(1);
    EXPECT_EQ(manager->currentBoosterSpeed, 2);
    EXPECT_EQ(economy->boostFactor, 2.0f);
    ASSERT_EQ(LiveCountdowns(), 1);
    SpeedBoosterTimer* x2 = Countdown(2);
    ASSERT_NE(x2, nullptr);
    // Ten minutes less the one played leave 9, and the new 5 make 14 minutes, or 840 s. The
    // tolerance of 1 s absorbs the frames in between.
    EXPECT_NEAR(x2->remainingTime, 9 * 60 + 5 * 60, 1);
    // Merging extends the time without raising the count, so the factor is still taken off just
    // once at the end.
    EXPECT_EQ(manager->boosterCount().at("2"), 1);
    EXPECT_EQ(x2->gameObject->name, "BoosterTimer-2");
}

TEST_F(BoosterManagerTest, DifferentFactorsStackAndTheStripShowsTheLongest) {
    Add(2, 2);
    Add(3, 15);
    Frames(1);
    // Different factors are added, not multiplied: 2 + 3 = 5.
    EXPECT_EQ(manager->currentBoosterSpeed, 5);
    EXPECT_EQ(economy->boostFactor, 5.0f);
    EXPECT_EQ(economy->currentSpeed, economy->employeeSpeed() * 5.0f);
    EXPECT_EQ(LiveCountdowns(), 2);
    // The strip follows the countdown with the most time left, here x3 with 15 minutes against 2.
    EXPECT_EQ(manager->highestValueKey, 3);
    // Add skips the shop purchase, which is what normally switches this flag on, so the test sets
    // it before reading the strip's text.
    manager->isBoostEnable = true;
    Frames(1);
    EXPECT_EQ(parts.manager->timerText->text, "14m 59s");
}

TEST_F(BoosterManagerTest, AFactorBoughtTwiceCountsTwiceAndLeavesWithBothWhenItEnds) {
    Add(2, 1);
    Add(3, 10);
    Add(2, 1);
    // The second x2 meets a running total of 5, not 2, so it stacks instead of merging: 2 + 3 + 2
    // = 7. Its time still joins the existing x2 countdown, which leaves two countdowns with a
    // count of 2 for x2.
    EXPECT_EQ(manager->currentBoosterSpeed, 7);
    EXPECT_EQ(manager->boosterCount().at("2"), 2);
    EXPECT_EQ(LiveCountdowns(), 2);
    // The x2 countdown holds both minutes, 120 s, so 125 s is past its end while x3 still has
    // several minutes.
    Play(125);
    EXPECT_EQ(Countdown(2), nullptr);
    // Both purchases of x2 leave together: 7 - 2 * 2 = 3.
    EXPECT_EQ(manager->currentBoosterSpeed, 3);
    EXPECT_EQ(economy->boostFactor, 3.0f);
    EXPECT_EQ(manager->boosterCount().count("2"), 0u);
    EXPECT_EQ(manager->highestValueKey, 3);
}

TEST_F(BoosterManagerTest, AFactorEqualToEverythingRunningMergesAllIntoIt) {
    Add(2, 2);
    Add(3, 3);
    Play(30);
    // The new factor equals the running total 2 + 3, so it takes over everything: x2 and x3 end
    // and their remaining time moves into a single x5 countdown.
    Add(5, 4);
    Frames(1);
    EXPECT_EQ(manager->currentBoosterSpeed, 5);
    ASSERT_EQ(LiveCountdowns(), 1);
    ASSERT_NE(Countdown(5), nullptr);
    // 90 s from x2, 150 s from x3 and the new 240 s make 480 s.
    EXPECT_NEAR(Countdown(5)->remainingTime, (120 - 30) + (180 - 30) + 240, 1);
    EXPECT_EQ(manager->boosterCount(), (std::map<std::string, int>{{"5", 1}}));
}

TEST_F(BoosterManagerTest, EqualTimesShowTheLaterCountdown) {
    Add(2, 5);
    Add(3, 5);
    // With 300 s each, the later x3 wins the tie.
    EXPECT_EQ(manager->highestValueKey, 3);
}

TEST_F(BoosterManagerTest, TheHoursFormatIsChosenOnlyAboveAnHour) {
    struct Case {
        int seconds;
        bool hours;
        std::string text;
    };
    // Exactly 3600 s still reads as 60 minutes; the hours format begins at 3601 s.
    for (const Case& c : {Case{3600, false, "60m 00s"}, Case{3601, true, "01h 00m 01s"}, Case{245, false, "04m 05s"}}) {
        SCOPED_TRACE(c.seconds);
        // Each case has to begin without the booster of the one before, since a leftover 3601 s
        // countdown would keep the 245 s case in the hours format. A running factor of 1 stands
        // for no booster.
        manager->GetAllBoostersRemainingTime();
        manager->currentBoosterSpeed = 1;
        manager->ActivateNewBooster(4, c.seconds);
        EXPECT_EQ(manager->showTimeInHours, c.hours);
        EXPECT_EQ(c.hours ? manager->GetMaxBoosterTime() : manager->GetMaxBoosterTimeInMint(), c.text);
    }
}

TEST_F(BoosterManagerTest, TheLastCountdownToEndGivesTheMinersTheirOwnSpeedBack) {
    manager->OnBoosterButtonClick(0);  // x2 for 2 minutes
    EXPECT_TRUE(manager->isBoostEnable);
    Play(1);
    EXPECT_FLOAT_EQ(parts.strip->transform.localPosition.y, BoosterManager::kStripShown);
    SpeedBoosterTimer* x2 = Countdown(2);
    ASSERT_NE(x2, nullptr);
    // Copied now because the countdown object is gone by the time the key is checked again.
    std::string startKey = x2->timedRewardsTime;
    EXPECT_EQ(startKey, "TimedRewardsTimeBoosterTimer-2");
    EXPECT_TRUE(store.HasKey(startKey));
    // Together with the second already played this makes 121 s, just past the 120 s booster.
    Play(120);
    EXPECT_EQ(LiveCountdowns(), 0);
    EXPECT_EQ(manager->currentBoosterSpeed, 1);
    EXPECT_EQ(economy->boostFactor, 1.0f);
    EXPECT_FALSE(economy->isBoostEnable);
    EXPECT_EQ(economy->currentSpeed, economy->employeeSpeed());
    EXPECT_FALSE(manager->isBoostEnable);
    EXPECT_FLOAT_EQ(parts.strip->transform.localPosition.y, BoosterManager::kStripHidden);
    // Both stored keys must go with the countdown, or a later booster of the same factor could
    // find stale times.
    EXPECT_FALSE(store.HasKey(startKey));
    EXPECT_FALSE(store.HasKey("MaxBoosterTimePrefBoosterTimer-2"));
}

TEST_F(BoosterManagerTest, APurchaseTakesTheGemsAndShowsThePopupAndTheStrip) {
    manager->OnBoosterButtonClick(5);  // x5 for 30 minutes, 1000 gems
    EXPECT_EQ(economy->totalDiamonds, 9000);
    EXPECT_TRUE(Logged("Current Index 5"));
    EXPECT_TRUE(Logged("Current Booster Time 1800"));
    EXPECT_TRUE(parts.popup->activeSelf());
    EXPECT_EQ(manager->iconImage->sprite, "x5");
    EXPECT_EQ(manager->headerIconImage->sprite, "h5");
    EXPECT_EQ(manager->multiplierBoosterText->text, "x5");
    EXPECT_EQ(economy->boostFactor, 5.0f);
    Play(1);
    // One second into 30 minutes. The log line above gives the same length in seconds, 30 * 60 =
    // 1800.
    EXPECT_EQ(manager->timerText->text, "29m 59s");
    manager->HideBoosterPanel();
    EXPECT_FALSE(parts.popup->activeSelf());
}

TEST_F(BoosterManagerTest, TooFewGemsOpenTheNotEnoughPanelAndChangeNothing) {
    GameObject* gui = engine.CreateGameObject("Canvas");
    gui->AddComponent<GamePlayGui>();
    GameObject* notEnough = engine.CreateGameObject("NotEnoughPanel", &gui->transform);
    // The panel is hidden first, so finding it active later can come just from the refused
    // purchase.
    notEnough->SetActive(false);
    GamePlayGui::Instance->notEnoughPanel = notEnough->AddComponent<BasePanel>();
    // One gem below the price of 500, the closest balance that must still be refused.
    economy->totalDiamonds = 499;

    manager->OnBoosterButtonClick(3);
    EXPECT_TRUE(notEnough->activeSelf());
    EXPECT_TRUE(Logged("Not Enough Diamonds. You Need 500 More Diamonds"));
    EXPECT_EQ(economy->totalDiamonds, 499);
    EXPECT_EQ(manager->currentBoosterSpeed, 1);
    EXPECT_EQ(LiveCountdowns(), 0);
    EXPECT_FALSE(parts.popup->activeSelf());
    EXPECT_FALSE(economy->isBoostEnable);
}

TEST_F(BoosterManagerTest, AnItemBeyondTheTableDoesNothing) {
    // The table has six items, 0 to 5, so 6 is the first index past its end; -1 tests the other
    // side.
    for (int index : {6, 99, -1}) manager->OnBoosterButtonClick(index);
    EXPECT_EQ(economy->totalDiamonds, 10000);
    EXPECT_EQ(LiveCountdowns(), 0);
    // The index is rejected before the purchase logs it.
    EXPECT_FALSE(Logged("Current Index 6"));
}

TEST_F(BoosterManagerTest, SavingWritesTheRunningFactorsInMapOrder) {
    Add(2, 2);
    Add(3, 10);
    Add(2, 2);
    manager->SaveActiveBoosters();
    // The number counts distinct factors, not purchases: three were made, but x2 appears once with
    // a count of 2. The two lists below are read in step, so "2,3" with "2,1" means x2 twice and
    // x3 once.
    EXPECT_EQ(store.GetInt("TotalActivatedBooster"), 2);
    EXPECT_EQ(store.GetString("ActivatedBoosterSpeed"), "2,3");
    EXPECT_EQ(store.GetString("ActivatedBoosterCount"), "2,1");

    // With nothing running only the number is cleared.
    economy->HideBooster();
    manager->SaveActiveBoosters();
    EXPECT_EQ(store.GetInt("TotalActivatedBooster"), 0);
    // The old list may stay, because a saved number of 0 makes restoring ignore the lists.
    EXPECT_EQ(store.GetString("ActivatedBoosterSpeed"), "2,3");
    EXPECT_TRUE(Logged("save is running "));
}

// ---- Restoring after the game was closed ----

class BoosterRestoreTest : public BoostersTest {
protected:
    // A new run of the game: the economy loads the saved game, the manager restores its boosters.
    void Open() {
        // The economy comes first because the restored boosters act on it. Both pointers are
        // replaced on each opening, as those of the closed run are no longer valid.
        economy = Economy();
        parts = Manager();
        manager = parts.manager;
        Frames(1);
    }

    GameManager* economy = nullptr;
    ManagerParts parts;
    BoosterManager* manager = nullptr;
};

TEST_F(BoosterRestoreTest, ABoosterResumesWithTheTimeLeftByTheWallClock) {
    Open();
    economy->totalDiamonds = 100;
    manager->ActivateNewBooster(2, 10 * 60);
    PlayFrames(1);
    CloseGame();
    // Just the wall clock moves here while no game is running: 10 minutes less 4 leave the 6
    // checked below.
    clock.Advance(4 * 60);

    Open();
    SpeedBoosterTimer* x2 = Countdown(2);
    ASSERT_NE(x2, nullptr);
    EXPECT_NEAR(x2->timer.TotalSeconds(), 6 * 60, 0.1);
    Play(0.5);  // the economy's factor follows 0.1 s after the start, the strip's text a frame later
    EXPECT_EQ(economy->boostFactor, 2.0f);
    EXPECT_TRUE(manager->isBoostEnable);
    EXPECT_EQ(manager->multiplierBoosterText->text, "x2");
    EXPECT_EQ(manager->timerText->text, "05m 59s");
}

TEST_F(BoosterRestoreTest, ABoosterThatRanOutWhileClosedEndsOnTheFirstFrameAndTheOtherStays) {
    Open();
    manager->ActivateNewBooster(2, 2 * 60);
    manager->ActivateNewBooster(3, 30 * 60);
    CloseGame();
    // Ten minutes outlast the 2-minute x2 but not the 30-minute x3, so one restored countdown ends
    // at once and the total falls to 3.
    clock.Advance(10 * 60);

    Open();
    PlayFrames(1);
    EXPECT_EQ(Countdown(2), nullptr);
    ASSERT_NE(Countdown(3), nullptr);
    EXPECT_EQ(manager->currentBoosterSpeed, 3);
    // Covers the 0.1 s delay before the economy takes over the restored factor.
    Play(0.25);
    EXPECT_EQ(economy->boostFactor, 3.0f);
    EXPECT_FALSE(store.HasKey("TimedRewardsTimeBoosterTimer-2"));
}

TEST_F(BoosterRestoreTest, OnlyOneRanOutWhileClosed_TheFactorAndStripGoAway) {
    Open();
    manager->ActivateNewBooster(2, 60);
    CloseGame();
    clock.Advance(3600);

    Open();
    Play(1);
    // An expired booster must clear everything it had switched on: the countdown, the factor and
    // the flags of both the economy and the manager.
    EXPECT_EQ(LiveCountdowns(), 0);
    EXPECT_EQ(manager->currentBoosterSpeed, 1);
    EXPECT_EQ(economy->boostFactor, 1.0f);
    EXPECT_FALSE(economy->isBoostEnable);
    EXPECT_FALSE(manager->isBoostEnable);
}

TEST_F(BoosterRestoreTest, ASavedCountOfNothingRestoresNothingWhateverTheLists) {
    // The number decides. The lists are well formed on purpose, to show that they are not even
    // consulted when it is 0.
    store.SetInt("TotalActivatedBooster", 0);
    store.SetString("ActivatedBoosterSpeed", "2,3");
    store.SetString("ActivatedBoosterCount", "1,1");
    Open();
    EXPECT_EQ(LiveCountdowns(), 0);
    EXPECT_TRUE(Logged("return only"));
    EXPECT_FLOAT_EQ(manager->currentBoosterSpeed, 1);
}

TEST_F(BoosterRestoreTest, DamagedListsDropTheEntriesThatCannotRunAndKeepTheRest) {
    // Set up a saved game first, so the economy loads its flags.
    Open();
    CloseGame();
    store.SetInt("IsBoostEnable", 1);
    store.SetInt("TotalActivatedBooster", 4);
    // Four entries, of which the first and last are usable. "x" reads as factor 0, and the third
    // has a count of 0, so both are dropped with a warning, while x2 and the second x3 add up to
    // 5. The warnings number entries from 0.
    store.SetString("ActivatedBoosterSpeed", "2,x,3,3");
    store.SetString("ActivatedBoosterCount", "1,1,0,1");
    // Starting now with 300 s to run keeps both countdowns alive through the check, so a missing
    // factor can be blamed on the lists.
    store.SetString("TimedRewardsTimeBoosterTimer-2", clock.Now().ToRoundTrip());
    store.SetFloat("MaxBoosterTimePrefBoosterTimer-2", 300.0f);
    store.SetString("TimedRewardsTimeBoosterTimer-3", clock.Now().ToRoundTrip());
    store.SetFloat("MaxBoosterTimePrefBoosterTimer-3", 300.0f);

    Open();
    Play(0.25);
    EXPECT_EQ(manager->boosterCount(), (std::map<std::string, int>{{"2", 1}, {"3", 1}}));
    EXPECT_EQ(manager->currentBoosterSpeed, 5);
    EXPECT_EQ(economy->boostFactor, 5.0f);
    EXPECT_TRUE(LoggedStartingWith("Saved booster 1 (factor 0", LogLevel::Warning));
    EXPECT_TRUE(LoggedStartingWith("Saved booster 2 (factor 3, count 0)", LogLevel::Warning));
}

TEST_F(BoosterRestoreTest, AFlagWithoutBoostersBehindItIsCleared) {
    Open();
    CloseGame();
    store.SetInt("IsBoostEnable", 1);
    store.SetInt("TotalActivatedBooster", 0);
    Open();
    // The flag alone would leave the economy boosted with no countdown to end it, and the tap
    // boost below would stay blocked.
    EXPECT_FALSE(economy->isBoostEnable);
    economy->SetBooster(2.0f);  // the tap boost works again
    EXPECT_EQ(economy->boostFactor, 2.0f);
}

TEST_F(BoosterRestoreTest, AClockSetBackGivesNoExtraTime) {
    Open();
    manager->ActivateNewBooster(2, 10 * 60);
    Play(4 * 60);
    CloseGame();
    // Measured from the saved start, a clock three hours back would make the elapsed time negative
    // and so lengthen the booster. The 6 minutes left at closing must be kept instead.
    clock.Advance(-3 * 3600);

    Open();
    ASSERT_NE(Countdown(2), nullptr);
    EXPECT_NEAR(Countdown(2)->timer.TotalSeconds(), 6 * 60, 0.3);
    EXPECT_TRUE(
        LoggedStartingWith("The clock was set back by 10800 s; BoosterTimer-2 goes on with the", LogLevel::Warning));
    // From then on it counts normally, and a later restart finds the same time left.
    Play(60);
    CloseGame();
    Open();
    // One more minute played leaves 5. It fails if the correction is repeated or lost at the next
    // start.
    EXPECT_NEAR(Countdown(2)->timer.TotalSeconds(), 5 * 60, 0.3);
}

TEST_F(BoosterRestoreTest, APauseMakesTheRunningBoostersDurableAtOnce) {
    Open();
    manager->ActivateNewBooster(2, 600);
    manager->ActivateNewBooster(3, 300);
    PlayFrames(1);
    engine.ApplicationPause(true);
    // Reads what has reached permanent storage, not the values in memory: a paused app may be
    // ended by the system without another chance to save.
    PrefMap durable = store.Persisted();
    EXPECT_EQ(durable.at("TotalActivatedBooster"), PrefValue::Int(2));
    EXPECT_EQ(durable.at("ActivatedBoosterSpeed"), PrefValue::String("2,3"));
    for (const char* key :
         {"TimedRewardsTimeBoosterTimer-2", "MaxBoosterTimePrefBoosterTimer-2", "TimedRewardsTimeBoosterTimer-3"})
        EXPECT_TRUE(durable.count(key)) << key;
}

TEST_F(BoosterRestoreTest, FocusLostAndRegainedTakesTheTimeAwayOff) {
    Open();
    manager->ActivateNewBooster(3, 10 * 60);
    PlayFrames(1);
    engine.ApplicationFocus(false);
    clock.Advance(120);
    // The 120 s away are taken off on return: 600 - 120 = 480 s, although no frame ran meanwhile.
    engine.ApplicationFocus(true);
    EXPECT_NEAR(Countdown(3)->timer.TotalSeconds(), 8 * 60, 0.1);
}

// ---- Instant cash ----

TEST_F(BoosterManagerTest, InstantCashPaysOneTripForEveryWholeEarningCycle) {
    economy->updatedRewardAmount = Money(100.0);
    economy->timeToUpdateEarningFactor = 11.4f;
    EXPECT_EQ(manager->GetTimeJumpMoney(30).Purge(), 15700.0);  // 157 whole cycles of 11.4 s
    // 3600 / 11.4 is 315.8, so 315 trips of 100 are paid; 7200 / 11.4 is 631.6, which gives 631
    // trips. The unfinished cycle pays nothing.
    EXPECT_EQ(manager->GetTimeJumpMoney(60).Purge(), 31500.0);
    EXPECT_EQ(manager->GetTimeJumpMoney(120).Purge(), 63100.0);
    manager->UpdateTimeWrapsValues();
    EXPECT_EQ(manager->timeWarp30->text, "$15.7K");
    EXPECT_EQ(manager->timeWarp60->text, "$31.5K");
    EXPECT_EQ(manager->timeWarp120->text, "$63.1K");
}

TEST_F(BoosterManagerTest, InstantCashWithExactlyThePriceLeavesNoGemsAndPaysOnCollect) {
    economy->updatedRewardAmount = Money(100.0);
    economy->timeToUpdateEarningFactor = 11.4f;
    // Exactly the price of the 60-minute item, so the comparison must allow equality and leave 0.
    economy->totalDiamonds = 40;
    Money before = economy->totalMoney;
    manager->On_Time_Warp_ButtonClick(1);
    EXPECT_EQ(economy->totalDiamonds, 0);
    // The gems are taken at once, but the cash waits behind this panel until it is collected.
    EXPECT_TRUE(parts.collect->activeSelf());
    EXPECT_EQ(manager->timeTextAmount->text, "31.5K");
    EXPECT_EQ(economy->totalMoney.Purge(), before.Purge());  // nothing until it is collected

    manager->OnTimeWarpCollectButtonClick();
    EXPECT_EQ(economy->totalMoney.Purge(), before.Purge() + 31500.0);
    EXPECT_FALSE(parts.collect->activeSelf());
    manager->OnTimeWarpCollectButtonClick();  // a second press pays nothing more
    EXPECT_EQ(economy->totalMoney.Purge(), before.Purge() + 31500.0);
}

TEST_F(BoosterManagerTest, InstantCashRefusesTooFewGemsAndUnknownItems) {
    economy->totalDiamonds = 79;
    manager->On_Time_Warp_ButtonClick(2);
    EXPECT_EQ(economy->totalDiamonds, 79);
    EXPECT_FALSE(parts.collect->activeSelf());

    // Valid items are 0 to 2, so 3 is the first one past the end. It is refused before any gems
    // are touched.
    manager->On_Time_Warp_ButtonClick(3);
    EXPECT_TRUE(Logged("Index Out Of Range. Time warp current Index 3 Max Index: 3"));
    EXPECT_EQ(economy->totalDiamonds, 79);
}

}  // namespace
}  // namespace strata::test
