/*
 * Checks what a reward button pays once a video has been watched, and how it behaves while no
 * video is available. Most tests call the paying method directly, so no ad is played, and then
 * read the economy, the offline-earning flag and the recorded vibrations. Rewards that take time
 * are checked after letting the game run. The buttons are either made on the spot or taken from
 * the launched game's panels.
 */
#include "tests/game/boosters/RewardsFixture.h"

#include "engine/ui/Button.h"

namespace strata::test {
namespace {

class RewardButtonTest : public RewardsTest {
protected:
    RewardButtonTest() { Launch(); }
};

TEST_F(RewardButtonTest, EveryPaidRewardClearsTheOfflineFlagAndPulses) {
    // The loop walks the numeric values from 0 up to SuperBonus, so a kind placed after SuperBonus
    // would not be covered until this bound moves.
    for (int kind = 0; kind <= static_cast<int>(RewardType::SuperBonus); ++kind) {
        auto type = static_cast<RewardType>(kind);
        SCOPED_TRACE(std::string(EnumName(type)));
        // With an argument the function stores the flag, and without one it reads it back. It is
        // set to 1 for each kind so that the 0 below must come from this reward.
        DataManager::ShowOfflineEarningAfterVideoAdd(1);
        std::int64_t next = device.NextVibration();
        RewardButton* button = NewButton(type);
        button->Rewarded();
        EXPECT_TRUE(Logged("Rewarding and disabling my child " + button->gameObject->name));
        EXPECT_EQ(DataManager::ShowOfflineEarningAfterVideoAdd(), 0);
        auto pulses = device.Vibrations(next);
        ASSERT_FALSE(pulses.empty());
        // Just the last pulse is compared, which leaves room for a kind that causes others before
        // it.
        EXPECT_EQ(pulses.back().ms, 5);
    }
}

TEST_F(RewardButtonTest, AnUnknownKindPaysNothingAndDoesNotPulse) {
    DataManager::ShowOfflineEarningAfterVideoAdd(1);
    // 42 lies outside the kinds in use, so no payment branch matches.
    RewardButton* button = NewButton(static_cast<RewardType>(42));
    int gems = gm->totalDiamonds;
    button->Rewarded();
    Run(3.0);
    EXPECT_EQ(gm->totalDiamonds, gems);
    EXPECT_TRUE(Vibrations().empty());
    // The flag is cleared even though nothing was paid, so clearing it does not depend on the
    // kind.
    EXPECT_EQ(DataManager::ShowOfflineEarningAfterVideoAdd(), 0);
}

TEST_F(RewardButtonTest, TheHapticPulseReachesTheDeviceOnlyWithVibrationOn) {
    Prefs::SetInt("IsVibrationOn", 0);
    NewButton(RewardType::FreeGems)->Rewarded();
    EXPECT_TRUE(Vibrations().empty());
    Prefs::SetInt("IsVibrationOn", 1);
    NewButton(RewardType::FreeGems)->Rewarded();
    EXPECT_EQ(Vibrations(), std::vector<std::int64_t>{5});
}

TEST_F(RewardButtonTest, FreeGemsAddExactlyThirty) {
    gm->totalDiamonds = 7;
    NewButton(RewardType::FreeGems)->Rewarded();
    // The total is read after 2.5 s rather than at once; 7 + 30 gives the 37 below.
    Run(2.5);
    EXPECT_EQ(gm->totalDiamonds, 37);
}

TEST_F(RewardButtonTest, TheSpeedRewardDoublesTheMinersSpeedForThirtySeconds) {
    float plain = gm->currentSpeed;
    NewButton(RewardType::SpeedBonus)->Rewarded();
    EXPECT_FLOAT_EQ(gm->currentSpeed, 2 * plain);
    // 29.9 s is still inside the bonus, and 0.2 s more makes 30.1 s, just past its end.
    Run(29.9);
    EXPECT_FLOAT_EQ(gm->currentSpeed, 2 * plain);
    Run(0.2);
    EXPECT_FLOAT_EQ(gm->currentSpeed, plain);
}

TEST_F(RewardButtonTest, TheLevelUpRewardPaysThePanelsFivefoldOffer) {
    SetPrices(1000, 2000, 3000);
    gui->ShowPopUp(gui->levelUpPanel);
    double before = gm->totalMoney.Purge();
    ButtonOf(RewardType::LevelUpX5Bonus)->Rewarded();
    // With these prices the payment is 2500, five times 500. The comparison uses a difference
    // because the launched game may already hold money.
    EXPECT_NEAR(gm->totalMoney.Purge() - before, 2500, 1e-9);
    EXPECT_FALSE(levelUp->gameObject->activeSelf());
}

TEST_F(RewardButtonTest, DisabledButtonsRefusePressesOrHideAndComeBackWithTheNextVideo) {
    RewardButton* greyed = ButtonOf(RewardType::LevelUpX5Bonus);
    RewardButton* hiding = ButtonOf(RewardType::GoldenBonus);
    ASSERT_TRUE(greyed && hiding && greyed->myButton && hiding->myButton);
    // This flag chooses how a button is disabled: when set, its object is hidden; otherwise it
    // stays visible and stops taking presses.
    hiding->enableDisable = true;
    for (RewardButton* b : {greyed, hiding}) b->DisableMe();
    EXPECT_FALSE(greyed->myButton->interactable);
    EXPECT_TRUE(greyed->myButton->gameObject->activeSelf());
    EXPECT_FALSE(hiding->myButton->gameObject->activeSelf());
    EXPECT_FALSE(greyed->rvLoaded);
    EXPECT_FALSE(hiding->rvLoaded);
    for (RewardButton* b : {greyed, hiding}) b->EnableMe();
    EXPECT_TRUE(greyed->myButton->interactable);
    EXPECT_TRUE(hiding->myButton->gameObject->activeSelf());
    EXPECT_TRUE(greyed->rvLoaded);
    EXPECT_TRUE(hiding->rvLoaded);
}

TEST_F(RewardButtonTest, ShippedPanelsCarryVideoButtonsOfTheirKinds) {
    for (RewardType type : {RewardType::LevelUpX5Bonus, RewardType::GoldenBonus, RewardType::OfflineX5Bonus}) {
        SCOPED_TRACE(std::string(EnumName(type)));
        RewardButton* b = ButtonOf(type);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->myButton, nullptr);
        // Exactly one handler is required, since a second one would start two actions with one
        // press. It also makes the index 0 below valid.
        ASSERT_EQ(b->myButton->onClick.calls.size(), 1u);
        EXPECT_EQ(b->myButton->onClick.calls[0].operation, "WatchRewardedVideo");
    }
    // The streamed part runs just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace strata::test
