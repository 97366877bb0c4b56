/*
 * Checks what a player is offered for time spent away: when an offer appears, how large it is, and
 * what each claim pays. The path starts with a leaving moment stored as text, goes on to a check
 * one second after launch or to a return through focus or pause, and ends in an open offer that
 * one claim empties. The stored moment and the manual clock together decide the time away, so the
 * tests set both before the game looks at them.
 */
#include "RewardsFixture.h"

#include "engine/ui/Text.h"
#include "game/economy/EventManagerScript.h"

namespace strata::test {
namespace {

class OfflineBonusTest : public RewardsTest {
protected:
    // Launches after `away` seconds away with an average upgrade price of 1000 and lets the
    // 1 s delayed check run.
    void ReturnAfter(double away, int sessionCount = 2) {
        // The moment must be stored before the launch reads it, and the prices can only be set
        // once Launch has found the game manager, but still before the delayed check uses them.
        LeftAgo(away);
        Launch(sessionCount);
        SetPrices(1000, 1000, 1000);
        Run(1.1);
    }
    // A missing text becomes a readable mismatch in the expectation instead of a null dereference.
    std::string TextOf(Text* t) const { return t ? t->text : std::string("<none>"); }
    // Leaves through the focus signal, spends `seconds` away and comes back.
    void AwayInBackground(double seconds) {
        // Losing the focus stores the leaving moment, so the clock may move only after that
        // signal; regaining it measures the difference.
        engine.ApplicationFocus(false);
        clock.Advance(seconds);
        engine.ApplicationFocus(true);
    }
};

TEST_F(OfflineBonusTest, OfferFollowsTheTimeAwayUpToTheCap) {
    struct Case {
        double away;
        bool offered;
        double plain;
    };
    // Defaults: one unit per 5 minutes, at most one hour counted.
    for (Case c : {Case{29, false, 0}, Case{30, true, 100}, Case{30 * 60, true, 6000}, Case{3600, true, 12000},
                   Case{5 * 3600, true, 12000}}) {
        SCOPED_TRACE(c.away);
        ReturnAfter(c.away);
        EXPECT_EQ(OfferShown(), c.offered);
        if (c.offered) {
            EXPECT_NEAR(offline->offlineMoney().Purge(), c.plain, 1e-6);
            EXPECT_EQ(gui->uiStack().size(), 1u);
        }
        // Each case needs a launch of its own, so the scene is closed and a frame run before the
        // next leaving moment is stored.
        engine.CloseAllScenes();
        Frames(1);
    }
}

TEST_F(OfflineBonusTest, PanelSaysHowLongThePlayerWasAwayAndHowMuchOfItIsPaid) {
    struct Case {
        double away;
        const char* text;
    };
    // The default cap of one hour.
    for (Case c : {Case{30, "30 s away, paid for 30 s"}, Case{45 * 60 + 59, "45 min away, paid for 45 min"},
                   Case{3600, "1 h away, paid for 1 h"}, Case{3 * 3600, "3 h away, paid for 1 h"},
                   Case{2 * 3600 + 5 * 60, "2 h 5 min away, paid for 1 h"},
                   Case{25 * 3600, "1 d 1 h away, paid for 1 h"}, Case{72 * 3600, "3 d away, paid for 1 h"}}) {
        SCOPED_TRACE(c.away);
        ReturnAfter(c.away);
        ASSERT_TRUE(OfferShown());
        EXPECT_EQ(TextOf(offline->offlineTimeText), c.text);
        engine.CloseAllScenes();
        Frames(1);
    }
    // A cap below an hour is said in minutes.
    EXPECT_EQ(OfflineBonusManager::AwayText(TimeSpan::FromMinutes(50), 0.5), "50 min away, paid for 30 min");
}

TEST_F(OfflineBonusTest, ThirtyMinutesAwayShowThePlainTripleAndFivefoldAmounts) {
    ReturnAfter(30 * 60);
    ASSERT_TRUE(OfferShown());
    EXPECT_EQ(TextOf(offline->offlineRewardText), Money(6000).ToString());
    EXPECT_EQ(TextOf(offline->offlineX3RewardText), Money(18000).ToString());
    EXPECT_EQ(TextOf(offline->offlineX5RewardText), Money(30000).ToString());
    // The literal also pins the written form, which the comparisons through Money would not notice
    // changing.
    EXPECT_EQ(TextOf(offline->offlineX5RewardText), "30.0K");
}

TEST_F(OfflineBonusTest, NoOfferBeforeOneSecondHasPassed) {
    LeftAgo(3600);
    Launch();
    // The two runs add up to 1.1 s, one ending just before the delayed check and one just after
    // it.
    Run(0.9);
    EXPECT_FALSE(OfferShown());
    Run(0.2);
    EXPECT_TRUE(OfferShown());
}

TEST_F(OfflineBonusTest, FirstLaunchOffersNothingAtStartNorOnReturns) {
    ReturnAfter(3600, /*sessionCount=*/1);
    EXPECT_FALSE(OfferShown());
    AwayInBackground(3600);
    EXPECT_FALSE(OfferShown());
}

TEST_F(OfflineBonusTest, ReturnFromARewardedVideoOffersNothingButTheNextReturnDoes) {
    Launch();
    Run(1.1);
    ASSERT_FALSE(OfferShown()) << "nothing stored yet";
    // A finished video sets the flag to 0, which makes the next return skip its offer. That return
    // puts the flag back to 1, so the skip is used up once and the following absence counts again.
    NewButton(RewardType::FreeGems)->Rewarded();
    EXPECT_EQ(DataManager::ShowOfflineEarningAfterVideoAdd(), 0);
    AwayInBackground(600);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(DataManager::ShowOfflineEarningAfterVideoAdd(), 1);
    AwayInBackground(600);
    EXPECT_TRUE(OfferShown());
}

TEST_F(OfflineBonusTest, PauseAndResumeCountAsLeavingAndComingBack) {
    Launch();
    Run(1.1);
    engine.ApplicationPause(true);
    EXPECT_TRUE(Logged("Data is Saved App Paused"));
    clock.Advance(600);
    engine.ApplicationPause(false);
    EXPECT_TRUE(OfferShown());
}

TEST_F(OfflineBonusTest, AClockSetBackOffersNothingAndSaysSo) {
    LeftAgo(-3600);  // the stored moment lies an hour ahead of the clock
    Launch();
    Run(1.1);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(LoggedStartingWith("Offline earnings: the clock is earlier", LogLevel::Warning));
}

TEST_F(OfflineBonusTest, AStoredMomentThatCannotBeReadOffersNothing) {
    // None of these parses as a stored moment; the last is a date and time without the UTC offset
    // that the written form carries.
    for (const char* stored : {"", "yesterday", "2026-01-01T00:00:00"}) {
        SCOPED_TRACE(stored);
        Prefs::SetString(OfflineBonusManager::OfflineGetTimeString, stored);
        Launch();
        Run(1.1);
        EXPECT_FALSE(OfferShown());
        engine.CloseAllScenes();
        Frames(1);
    }
}

TEST_F(OfflineBonusTest, SwitchedOffItOffersNothingButStillWritesTheMomentWhenDisabled) {
    Preferences::Instance().Set_is_offline_earning_active(0);
    ReturnAfter(3600);
    EXPECT_FALSE(OfferShown());
    AwayInBackground(3600);
    EXPECT_FALSE(OfferShown());
    // The extra 42 s set the current moment apart from the one stored at the focus loss, so a
    // match can only come from closing the scenes.
    clock.Advance(42);
    std::string expected = clock.Now().ToRoundTrip();
    engine.CloseAllScenes();
    EXPECT_EQ(Prefs::GetString(OfflineBonusManager::OfflineGetTimeString), expected);
}

TEST_F(OfflineBonusTest, LeavingWritesTheLocalMomentInTheRoundTripForm) {
    clock.SetOffsetMinutes(90);
    Launch();
    engine.ApplicationFocus(false);
    std::string stored = Prefs::GetString(OfflineBonusManager::OfflineGetTimeString);
    EXPECT_EQ(stored, clock.Now().ToRoundTrip());
    EXPECT_NE(stored.find("+01:30"), std::string::npos) << stored;
}

TEST_F(OfflineBonusTest, AnUnusableTunedDivisorOffersNothing) {
    // A zero would divide by zero and a negative value would turn the amount negative; both have
    // to end in no offer.
    for (float perMinute : {0.0f, -5.0f}) {
        SCOPED_TRACE(perMinute);
        Preferences::Instance().Set_offline_per_min_factor(perMinute);
        ReturnAfter(3600);
        EXPECT_FALSE(OfferShown());
        engine.CloseAllScenes();
        Frames(1);
    }
}

TEST_F(OfflineBonusTest, AnOpenOfferIsNotReplacedByAShortTripAway) {
    ReturnAfter(3600);
    ASSERT_NEAR(offline->offlineMoney().Purge(), 12000, 1e-6);
    // 40 s is long enough for an offer of its own, about 133, which must not take the place of the
    // 12000 still waiting.
    AwayInBackground(40);
    EXPECT_NEAR(offline->offlineMoney().Purge(), 12000, 1e-6);
    EXPECT_EQ(gui->uiStack().size(), 1u);
}

TEST_F(OfflineBonusTest, ThePlainClaimPaysOnceClosesAndPulsesLightly) {
    ReturnAfter(30 * 60);
    double before = gm->totalMoney.Purge();
    offline->OnOfflineBackButtonClick();
    EXPECT_NEAR(gm->totalMoney.Purge() - before, 6000, 1e-6);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(gui->uiStack().empty());
    EXPECT_TRUE(gui->bonusesPanel->activeSelf());
    EXPECT_EQ(offline->offlineMoney().Purge(), 0.0);
    // The plain claim gives one pulse of 2 ms, against 5 ms for the tripled claim.
    EXPECT_EQ(Vibrations(), std::vector<std::int64_t>{2});
}

TEST_F(OfflineBonusTest, AClaimCountsThePaidTimeNotTheWholeTimeAway) {
    struct Case {
        double away;
        double paid;
    };
    // The default cap of one hour.
    for (Case c : {Case{30 * 60, 30 * 60}, Case{3600, 3600}, Case{3 * 3600, 3600}, Case{25 * 3600, 3600}}) {
        SCOPED_TRACE(c.away);
        ReturnAfter(c.away);
        ASSERT_TRUE(OfferShown());
        double paid = 0.0;
        // Summing the reported seconds makes a second payment visible, since it would double the
        // total.
        const auto heard = EventManagerScript::OnAwayPaid.Add([&paid](double seconds) { paid += seconds; });
        offline->OnOfflineBackButtonClick();
        EXPECT_DOUBLE_EQ(paid, c.paid);
        offline->OnOfflineBackButtonClick();  // a second press on the closing panel
        EXPECT_DOUBLE_EQ(paid, c.paid);
        // The listener holds a reference to the local sum, so it must be removed before this round
        // of the loop ends.
        EventManagerScript::OnAwayPaid.Remove(heard);
        engine.CloseAllScenes();
        Frames(1);
    }
}

TEST_F(OfflineBonusTest, TheTripleClaimNeedsTheGems) {
    ReturnAfter(30 * 60);
    // One gem below the price of 10: the attempt must leave the offer intact, so that the next try
    // can still pay three times 6000.
    gm->totalDiamonds = 9;
    double before = gm->totalMoney.Purge();
    offline->GetX3RewardWithGems();
    EXPECT_TRUE(OfferShown()) << "the offer stays under the not-enough panel";
    EXPECT_TRUE(gui->notEnoughPanel->gameObject->activeSelf());
    EXPECT_EQ(gm->totalDiamonds, 9);
    EXPECT_EQ(gm->totalMoney.Purge(), before);

    gm->totalDiamonds = 10;
    offline->GetX3RewardWithGems();
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(gm->totalDiamonds, 0);
    EXPECT_NEAR(gm->totalMoney.Purge() - before, 18000, 1e-6);
    // A single pulse in the list shows that the refused attempt did not vibrate.
    EXPECT_EQ(Vibrations(), std::vector<std::int64_t>{5});
}

TEST_F(OfflineBonusTest, TheVideoClaimPaysFivefoldThroughItsRewardButton) {
    ReturnAfter(30 * 60);
    RewardButton* video = ButtonOf(RewardType::OfflineX5Bonus);
    ASSERT_NE(video, nullptr);
    double before = gm->totalMoney.Purge();
    // Calling Rewarded on the button plays the part of a watched video, so the wiring from button
    // to claim is tested too, not just the amount.
    video->Rewarded();
    EXPECT_NEAR(gm->totalMoney.Purge() - before, 30000, 1e-6);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(DataManager::ShowOfflineEarningAfterVideoAdd(), 0);
}

}  // namespace
}  // namespace strata::test
