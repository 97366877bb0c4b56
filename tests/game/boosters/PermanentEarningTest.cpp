/*
 * Follows the earning booster through its cycle: a first video doubles earnings for 5 minutes, a
 * second adds 15, and the end of the countdown returns to the start. The button component grants
 * the reward, the timer counts down, and the game manager holds the factor that trips are paid
 * with. State and end time outlast a closed game, so several tests close it, move the wall clock
 * and open it again to see what is restored.
 */
#include "BoostersFixture.h"

#include "game/ads/RewardButton.h"
#include "game/boosters/PermanentEarningBonus.h"
#include "game/boosters/PermanentEarningTimer.h"

namespace strata::test {
namespace {

class PermanentEarningTest : public BoostersTest {
protected:
    // A run of the game: the economy, and the booster's button, badge and countdown as the scene
    // holds them (badge and countdown hidden, the button hidden until a video is there).
    void Open(bool videoLoaded = true) {
        economy = Economy();
        GameObject* root = engine.CreateGameObject("PermanentEarning");
        // The root stays inactive while the tree is built, so that the components start only when
        // their references are filled in at the end.
        root->SetActive(false);
        bonus = root->AddComponent<PermanentEarningBonus>();
        badge = engine.CreateGameObject("Badge", &root->transform);
        badge->SetActive(false);
        // The countdown hangs below the badge and has an active flag of its own, so both have to
        // be switched on before it shows.
        GameObject* countdown = engine.CreateGameObject("Countdown", &badge->transform);
        countdown->SetActive(false);
        timer = countdown->AddComponent<PermanentEarningTimer>();
        timer->timerText = NewText("Time", &countdown->transform);
        button = engine.CreateGameObject("PermanentButton", &root->transform);
        button->SetActive(false);
        bonus->permanentEarningButton = button->AddComponent<Button>();
        video = button->AddComponent<RewardButton>();
        video->myRewardType = RewardType::PermanentEarning;
        video->rvLoaded = videoLoaded;
        bonus->permanentBoosterTimer = NewText("Label", &button->transform);
        bonus->permanentEarningTimerImage = badge;
        bonus->timer = timer;
        root->SetActive(true);
        Frames(1);
    }

    // Read straight from the store: 0 without a booster, 1 after the first video, 2 after the
    // second.
    int State() const { return store.GetInt("Booster_permanent_state"); }
    std::string Label() const { return bonus->permanentBoosterTimer->text; }
    std::string Shown() const { return timer->timerText->text; }

    // Open assigns these anew, so after CloseGame they may be used only once Open has run again.
    GameManager* economy = nullptr;
    PermanentEarningBonus* bonus = nullptr;
    PermanentEarningTimer* timer = nullptr;
    GameObject* badge = nullptr;
    GameObject* button = nullptr;
    RewardButton* video = nullptr;
};

TEST_F(PermanentEarningTest, TheFirstVideoDoublesEarningsForFiveMinutesAndTheButtonComesBackToAddFifteen) {
    Open();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Label(), "for 5 min");
    // The button was hidden: it comes back once a video is loaded, 5 to 10 s later.
    Play(10.5);
    ASSERT_TRUE(button->activeSelf());

    bonus->RewardedToUser();
    EXPECT_TRUE(Logged("reward of permanent booster level 0"));
    EXPECT_TRUE(Logged("bonus permanent updated time300"));
    EXPECT_EQ(Shown(), "05:00s");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(economy->permanentEarningFactor, 2.0f);
    EXPECT_TRUE(economy->isEarningBoostEnable);

    Money before = economy->totalMoney;
    economy->UpdateMoney();
    EXPECT_EQ((economy->totalMoney - before).Purge(), 1000.0);  // a trip of 500, doubled

    // 4.75 s lies below the shortest wait of 5 s, and the next 5.5 s bring the total to 10.25 s,
    // above the longest.
    Play(4.75);
    EXPECT_FALSE(button->activeSelf());
    Play(5.5);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(Label(), "add 15 min");
}

TEST_F(PermanentEarningTest, ASecondVideoAddsFifteenMinutesToWhatIsLeftAndTheButtonStaysAway) {
    Open();
    bonus->RewardedToUser();
    Play(100.0);  // 3:20 left
    ASSERT_EQ(timer->remainingTime, 200);
    bonus->RewardedToUser();
    // The 200 s left plus 900 s make 1100 s, which is 18:20.
    EXPECT_EQ(Shown(), "18:20s");
    EXPECT_EQ(State(), 2);
    // A minute is far beyond the 5 to 10 s wait, so a button due to return would be back; 1100 s
    // less 60 s leave 1040 s.
    Play(60);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(timer->remainingTime, 1040);
}

TEST_F(PermanentEarningTest, TheBoosterRunsOnByTheWallClockWhileTheGameIsClosed) {
    Open();
    bonus->RewardedToUser();
    Play(100.0);
    bonus->RewardedToUser();  // 18:20 from now
    CloseGame();
    clock.Advance(10 * 60);

    Open();
    EXPECT_TRUE(economy->isEarningBoostEnable);
    EXPECT_EQ(economy->permanentEarningFactor, 2.0f);
    EXPECT_TRUE(badge->activeSelf());
    // 1100 s less the 600 s spent closed leave 500 s, or 8:20.
    EXPECT_NEAR(timer->timer.TotalSeconds(), 8 * 60 + 20, 0.1);
    EXPECT_EQ(State(), 2);
}

TEST_F(PermanentEarningTest, ABoosterThatRanOutWhileClosedEndsOnTheFirstFrame) {
    Open();
    bonus->RewardedToUser();
    CloseGame();
    // Six minutes away outlast the five that were granted.
    clock.Advance(6 * 60);

    Open();
    PlayFrames(1);
    EXPECT_EQ(economy->permanentEarningFactor, 1.0f);
    EXPECT_FALSE(economy->isEarningBoostEnable);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Label(), "for 5 min");
    // Factor and state change on the first frame already, while the badge is only expected to be
    // gone within the following second.
    Play(1);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(PermanentEarningTest, TheEndOfTheCountdownReturnsToTheFirstState) {
    Open();
    bonus->RewardedToUser();
    Play(301);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(economy->permanentEarningFactor, 1.0f);
    EXPECT_FALSE(timer->gameObject->activeSelf());
    EXPECT_EQ(timer->remainingTime, 0);
    EXPECT_FALSE(badge->activeSelf());
    // The button goes through its wait of 5 to 10 s again before it returns with the first label.
    Play(10.5);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(Label(), "for 5 min");
}

TEST_F(PermanentEarningTest, WithoutALoadedVideoTheButtonNeverComesBack) {
    // With no video loaded, 30 s is three times the longest wait and still shows nothing.
    Open(false);
    Play(30);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(PermanentEarningTest, AClockSetBackWhileClosedGivesNoExtraTime) {
    Open();
    bonus->RewardedToUser();
    Play(60);
    CloseGame();
    clock.Advance(-24 * 3600);

    Open();
    // By the wall clock alone the booster would seem to have a day more; instead it goes on with
    // the 300 s less the 60 s already played.
    EXPECT_NEAR(timer->timer.TotalSeconds(), 240, 0.3);
    EXPECT_TRUE(
        Logged("The clock was set back by 86400 s; the permanent earning booster goes on with the 240 s it had left"));
}

}  // namespace
}  // namespace strata::test
