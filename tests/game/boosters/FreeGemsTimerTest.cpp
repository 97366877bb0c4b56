/*
 * Drives the free gems card through its cycle: free, tapped for gems, locked behind a countdown,
 * free again. Each test opens the card on a hand-built object and moves the frames and the wall
 * clock together, or moves the clock alone to stand for time away. The lock lives in the store, so
 * closing the game and opening the card again must pick it up from there. Frames matter as well as
 * time, since the card turns free in a frame and not while it is being opened.
 */
#include "BoostersFixture.h"

#include "game/boosters/FreeGemsTimer.h"

namespace strata::test {
namespace {

class FreeGemsTimerTest : public BoostersTest {
protected:
    // A run of the game with the card on screen; its button does not take presses at first.
    void Open() {
        economy = Economy(5);
        GameObject* go = engine.CreateGameObject("FreeGemsCard");
        // The object stays inactive until the button and both texts are assigned, so the card
        // becomes active with all its fields set.
        go->SetActive(false);
        card = go->AddComponent<FreeGemsTimer>();
        card->rewardButton = go->AddComponent<Button>();
        card->rewardButton->interactable = false;
        card->freeText = NewText("Free", &go->transform);
        card->gemsTimer = NewText("Timer", &go->transform);
        card->gemsTimer->gameObject->SetActive(false);
        go->SetActive(true);
    }
    // The button, both texts and the stored flag must agree, so a card that is only partly
    // unlocked does not count as free.
    bool Free() const {
        return card->rewardButton->interactable && card->freeText->gameObject->activeSelf() &&
               !card->gemsTimer->gameObject->activeSelf() && store.GetInt("IsGemsCollect") == 0;
    }
    // Gems on their way count as given: the count-up takes a couple of seconds.
    int Gems() const { return economy->totalDiamonds + static_cast<int>(economy->pendingDiamonds()); }

    GameManager* economy = nullptr;
    FreeGemsTimer* card = nullptr;
};

TEST_F(FreeGemsTimerTest, OnTheFirstStartEverTheCardIsFreeAfterTheFirstFrame) {
    Open();
    EXPECT_FALSE(card->rewardButton->interactable);
    PlayFrames(1);
    EXPECT_TRUE(Free());
}

TEST_F(FreeGemsTimerTest, ATapGivesTenGemsAndLocksTheCardForAnHour) {
    Open();
    PlayFrames(1);
    card->ButtonClick();
    EXPECT_EQ(Gems(), 15);
    EXPECT_FALSE(card->rewardButton->interactable);
    EXPECT_FALSE(card->freeText->gameObject->activeSelf());
    EXPECT_TRUE(card->gemsTimer->gameObject->activeSelf());
    EXPECT_EQ(store.GetInt("IsGemsCollect"), 1);
    PlayFrames(1);
    EXPECT_EQ(card->gemsTimer->text, "01:00:00");
    PlayFrames(1);
    // One frame of 1/30 s leaves 3599.97 s, and the cut fraction makes that 59:59.
    EXPECT_EQ(card->gemsTimer->text, "00:59:59");
    // Gives the count-up time to finish, so the 15 gems are all in the total and none are pending.
    Play(3);
    EXPECT_EQ(economy->totalDiamonds, 15);

    // A locked card gives nothing, whatever reaches its handler.
    card->ButtonClick();
    EXPECT_EQ(Gems(), 15);

    Play(3600);
    // With the hour over, the stored start is removed too, so a later run finds no lock to
    // restore.
    EXPECT_TRUE(Free());
    EXPECT_FALSE(store.HasKey("FreeGemsTimerFreeGemsRewardedTime"));
}

TEST_F(FreeGemsTimerTest, TheLockCountsOnWhileTheGameIsClosed) {
    struct Case {
        double away;
        bool free;
        std::string shown;
    };
    for (const Case& c :
         {Case{20 * 60, false, "00:40:00"}, Case{59 * 60, false, "00:01:00"}, Case{61 * 60, true, ""}}) {
        SCOPED_TRACE(c.away);
        // Clears the lock saved by the previous case, so each one begins with a free card.
        store.DeleteAll();
        Open();
        PlayFrames(1);
        card->ButtonClick();
        CloseGame();
        // The clock moves while no frame runs, so the lost time can only come from the saved
        // moment: 20 minutes away leaves 40 of the 60.
        clock.Advance(c.away);

        Open();
        if (c.free) {
            PlayFrames(1);
            EXPECT_TRUE(Free());
        } else {
            EXPECT_FALSE(card->rewardButton->interactable);
            EXPECT_TRUE(card->gemsTimer->gameObject->activeSelf());
            PlayFrames(1);
            EXPECT_EQ(card->gemsTimer->text, c.shown);
        }
        CloseGame();
    }
}

TEST_F(FreeGemsTimerTest, ALongerSettingShowsHours) {
    // The setting is in minutes: 120 less the 15 played leaves 105, shown as 01:45:00.
    Preferences::Instance().Set_free_gems_timer(120);
    Open();
    PlayFrames(1);
    card->ButtonClick();
    Play(15 * 60);
    PlayFrames(1);
    EXPECT_EQ(card->gemsTimer->text, "01:45:00");
}

TEST_F(FreeGemsTimerTest, EveryTimeTheGameIsLeftTheLockIsSaved) {
    Open();
    PlayFrames(1);
    card->ButtonClick();
    // Drops earlier lines so that the count of 2 covers just the loss of focus and the pause, each
    // of which saves.
    log->Clear();
    engine.ApplicationFocus(false);
    engine.ApplicationPause(true);
    EXPECT_EQ(CountLogged("Free Gem Timer Save"), 2);
    EXPECT_TRUE(store.HasKey("FreeGemsTimerFreeGemsRewardedTime"));
    EXPECT_EQ(store.GetFloat("FreeGemsTimer"), 3600.0f);
    // Ten minutes pass without a frame; resuming takes them off the hour, 3600 - 600 = 3000 s.
    clock.Advance(600);
    engine.ApplicationPause(false);
    PlayFrames(1);
    EXPECT_EQ(card->gemsTimer->text, "00:50:00");
}

TEST_F(FreeGemsTimerTest, AClockSetBackKeepsTheLockWhereItWas) {
    Open();
    PlayFrames(1);
    card->ButtonClick();
    Play(30 * 60);
    CloseGame();
    // The lock was saved with 30 minutes left. Setting the clock back two hours neither lengthens
    // nor shortens it, and the warning gives the step as 7200 s.
    clock.Advance(-2 * 3600);

    Open();
    PlayFrames(1);
    EXPECT_EQ(card->gemsTimer->text, "00:30:00");
    EXPECT_TRUE(
        LoggedStartingWith("The clock was set back by 7200 s; the free gems lock goes on with the", LogLevel::Warning));
}

// The card keeps what it had, which for a card just opened is nothing: it comes free again.
TEST_F(FreeGemsTimerTest, ASavedMomentThatCannotBeReadIsLoggedAndTheCardComesFree) {
    Open();
    PlayFrames(1);
    card->ButtonClick();
    CloseGame();
    store.SetString("FreeGemsTimerFreeGemsRewardedTime", "yesterday");
    Open();
    EXPECT_TRUE(LoggedStartingWith("Saved start of the free gems lock is not a moment", LogLevel::Warning));
    // Opening alone does not clear the flag or hide the countdown; the first frame finds no time
    // left and frees the card.
    EXPECT_EQ(store.GetInt("IsGemsCollect"), 1);
    EXPECT_TRUE(card->gemsTimer->gameObject->activeSelf());
    PlayFrames(1);
    EXPECT_TRUE(Free());
}

}  // namespace
}  // namespace strata::test
