/*
 * Drives the ads manager through consent, loading, pacing, rewards and failures, with a local ad
 * service whose answers the tests choose. A test starts the manager, steps frames until an ad is
 * loaded or a time limit is reached, asks for an ad, and ends it by hand with Finish. In each Step
 * the ad service reports before the engine runs its frame, so a callback sees the game time of the
 * frame before. Results are read from log lines, analytics records, the stored preferences and the
 * manager's own fields. Relaunches share one store, which is how kept consent and counts reach the
 * next start.
 */
#include "AdsFixture.h"

#include "engine/core/Time.h"
#include "game/ads/RewardButton.h"
#include "game/ads/RvListManager.h"
#include "game/consent/MurelGDPRSmart.h"

namespace strata::test {
namespace {

// Frames of a quarter second: exact in binary and under the engine's longest frame, so game and
// real time stay equal and the strict limits can be hit on the dot.
constexpr double kQuarter = 0.25;

// The lines ShowInterstitial writes about its decisions. They are compared as exact text, so the
// uneven capitals and spelling matter; a line missing here would be filtered out of Pacing.
const std::vector<std::string> kPacingLines = {"int frequency false", "Int frequency true",
                                               "You dont meet server data requirement for interstitial",
                                               "Inter after RV pause time false", "Inter after RV pause time true"};

class AdsManagerTest : public AdsTest {
protected:
    // The scene that start-up goes on to has to be known before Start, because the consent tests
    // tell by the active scene whether start-up was held back.
    AdsManagerTest() {
        AddScene("singletonScene", "[]");
        UseShipped("resources/GDPR/GDPRCanvasSmart.json");
    }

    // The first scene's components, started and through the ad service's start.
    AdsManager* Start(double dt = 1.0 / 30.0) {
        Spawn<AnalyticEvents>("AnalyticEvents");
        auto* manager = Spawn<AdsManager>("AdsManager");
        Step(dt);  // starts the service
        Step(dt);  // the service reports: consent, then the ad units
        return manager;
    }
    // Advances in quarter-second frames until game time reaches the target; the small slack keeps
    // rounding from adding a frame. Game time has to be running: with the time scale at 0, as in
    // the consent dialog, this loop would not end.
    void PlayUntil(double gameTime) {
        while (engine.time() < gameTime - 1e-9) Step(kQuarter);
    }
    // Closes the run's scenes and starts the next launch from what the store holds.
    void NewLaunch(HouseAdsOptions options) {
        // The old scenes close and a frame passes before the store and the preferences are
        // renewed, so components of the old run do not work on the new launch's data. The time
        // scale is set back to 1 because an unanswered consent dialog leaves it at 0.
        engine.CloseAllScenes();
        Frames(1);
        store.Reload();
        Preferences::ResetInstanceForTests();
        engine.SetTimeScale(1.0);
        UseAds(options);
    }
    std::vector<std::string> Pacing(std::int64_t from) const { return LinesAmong(kPacingLines, from); }
    std::vector<std::string> ShowInterstitialNow(AdsManager* manager) {
        // The log position is taken before the call, so the same lines from earlier attempts do
        // not count. The lines come back in the order they were written.
        std::int64_t from = log->Next();
        manager->ShowInterstitial();
        return Pacing(from);
    }
    // Watches the loaded rewarded video for `button`, to the end or not.
    void WatchVideo(AdsManager* manager, RewardButton* button, bool toTheEnd, double dt = 1.0 / 30.0) {
        // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
        // that returns void. The first Step brings the video on screen, and the second delivers
        // what Finish set: the reward if watched to the end, and the close.
        ASSERT_TRUE(manager->_isAdLoaded);
        manager->ShowRewardedVideo(button);
        Step(dt);
        ASSERT_EQ(ads().Status(AdKind::Rewarded), AdStatus::Showing);
        ASSERT_TRUE(ads().Finish(toTheEnd));
        Step(dt);
    }
};

TEST_F(AdsManagerTest, TheAdServiceHearsThePlayersRealConsent) {
    // storedConsent is what an earlier launch left in the store, dialog is whether the popup must
    // exist after Start, and consentAtStart is what the ad service has been told by then. With the
    // state unknown no dialog appears, and the stored answer alone decides.
    struct Case {
        ConsentDialogState state;
        bool storedConsent;
        bool dialog;
        bool consentAtStart;
    };
    const Case cases[] = {
        {ConsentDialogState::DoesNotApply, false, false, true},  // not required counts as given
        {ConsentDialogState::Applies, false, true, false},       // nothing until the player agrees
        {ConsentDialogState::Applies, true, false, true},       {ConsentDialogState::Unknown, false, false, false},
        {ConsentDialogState::Unknown, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ConsentDialogStateName(c.state)) + (c.storedConsent ? ", consent stored" : ""));
        // Each case begins with an empty store. The save has to come before NewLaunch, which
        // reloads the store.
        store.DeleteAll();
        if (c.storedConsent) store.SetInt("gdpr_accepted", 1);
        store.Save();
        NewLaunch({.consent = c.state});
        AdsManager* manager = Start();
        const AdConsentFlags& flags = ads().consentFlags();
        ASSERT_TRUE(flags.hasUserConsent.has_value());
        EXPECT_EQ(*flags.hasUserConsent, c.consentAtStart);
        // The flags are optional values, so comparing with a set false also proves that the
        // manager stated them and did not leave them open.
        EXPECT_EQ(flags.isAgeRestrictedUser, std::optional<bool>(false));
        EXPECT_EQ(flags.doNotSell, std::optional<bool>(false));
        EXPECT_EQ(engine.FindObjectOfType<MurelGDPRSmart>() != nullptr, c.dialog);
        if (c.dialog) {
            // Agreeing reaches the ad service that is already running; no new launch is needed for
            // the flag to change.
            manager->GDPRPopupAccepted();
            EXPECT_EQ(ads().consentFlags().hasUserConsent, std::optional<bool>(true));
        }
    }
}

TEST_F(AdsManagerTest, InAConsentRegionTimeStandsInTheDialogUntilAgreeAndNoAdLoadsMeanwhile) {
    NewLaunch({.consent = ConsentDialogState::Applies});
    AdsManager* manager = Start();
    ASSERT_NE(engine.FindObjectOfType<MurelGDPRSmart>(), nullptr);
    EXPECT_TRUE(Logged("its a gdpr zone"));
    // Play goes on handing out frames for 20 seconds, but with the time scale at 0 none of it
    // reaches game time. Anything that waits in game time, the loading steps among them, stands
    // still with it.
    const double stoppedAt = engine.time();
    Play(20.0);
    EXPECT_EQ(engine.timeScale(), 0.0);
    EXPECT_EQ(engine.time(), stoppedAt);
    EXPECT_NE(ActiveScene(), "singletonScene");
    EXPECT_EQ(ads().Status(AdKind::Rewarded), AdStatus::None) << "the loading steps wait in game time";
    EXPECT_FALSE(Logged("Rewarded ad requesting to load "));

    manager->GDPRPopupAccepted();
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_EQ(store.Persisted().at("gdpr_accepted"), PrefValue::Int(1)) << "kept at once";
    Play(3.0);
    EXPECT_EQ(ActiveScene(), "singletonScene");
    EXPECT_TRUE(manager->_isAdLoaded);
}

TEST_F(AdsManagerTest, WhereConsentDoesNotApplyItIsStoredAndStartUpGoesOnAtOnce) {
    // The default ad options lead to the branch where consent does not apply. It stores the same
    // value as an agreement would, so the next launch finds consent already given.
    Start();
    EXPECT_TRUE(Logged("GDPR Consent dialog does not apply, Loading next scene"));
    EXPECT_EQ(store.Persisted().at("gdpr_accepted"), PrefValue::Int(1));
    Play(0.2);
    EXPECT_EQ(ActiveScene(), "singletonScene");
    EXPECT_EQ(engine.FindObjectOfType<MurelGDPRSmart>(), nullptr);
}

TEST_F(AdsManagerTest, InterstitialsWaitForTheFrequencyTheFirstDelayAndTheLevelWithStrictLimits) {
    // The start-up frames are quarters too. With frames of a thirtieth, game time would not land
    // exactly on 90 or 120 and the strict limits could not be tested at their edge.
    AdsManager* manager = Start(kQuarter);
    GameManager* economy = NewManager();
    economy->currentLevel = 1;
    using Lines = std::vector<std::string>;
    // The log shows one line when the frequency holds the ad back. The other pair is the same
    // whether the first delay or the level is the reason, so the log alone does not tell those two
    // apart.
    const Lines frequencyOff{"int frequency false"};
    const Lines notYet{"You dont meet server data requirement for interstitial", "Int frequency true"};

    PlayUntil(60.0);
    EXPECT_EQ(ShowInterstitialNow(manager), frequencyOff);
    PlayUntil(90.0);
    EXPECT_EQ(ShowInterstitialNow(manager), frequencyOff) << "90 s is not more than 90 s";
    PlayUntil(90.25);
    EXPECT_EQ(ShowInterstitialNow(manager), notYet) << "the first 120 s of real time";
    PlayUntil(120.0);
    EXPECT_EQ(ShowInterstitialNow(manager), notYet) << "120 s is not more than 120 s";
    PlayUntil(120.25);
    EXPECT_EQ(ShowInterstitialNow(manager), notYet) << "level 1 is below the first level";
    EXPECT_EQ(ads().ShownCount(AdKind::Interstitial), 0);

    // At 120.25 s both time limits are passed and only the level still holds the ad back. Raising
    // it to 2 lets the very next request through without any time going by.
    economy->currentLevel = 2;
    EXPECT_EQ(ShowInterstitialNow(manager), (Lines{"Inter after RV pause time true", "Int frequency true"}));
    Step(kQuarter);
    EXPECT_EQ(ads().Status(AdKind::Interstitial), AdStatus::Showing);
    EXPECT_TRUE(device().audioPaused()) << "the game is silent behind the ad";
    EXPECT_TRUE(Logged("_Interstitial Ads Is Displayed: "));

    // Records are read from here, after the ad came on screen. The shown event is therefore
    // expected with the close and not with the display.
    std::int64_t sent = records->Next();
    ASSERT_TRUE(ads().Finish(false));
    Step(kQuarter);
    EXPECT_FALSE(device().audioPaused());
    EXPECT_TRUE(Logged("_Interstitial dismissed "));
    std::vector<AnalyticsRecord> shown = Records(sent);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].name, "ad_interstitial_shown");
    EXPECT_EQ(std::get<std::string>(shown[0].params.at("placement")), "level_up");

    // The frequency now counts from the close.
    double closed = FieldOf(*manager, "lastTime").get<double>();
    // The request came at 120.25 and the frame that showed the ad brought game time to 120.5. The
    // close is reported at the start of the next Step, before the engine moves on, so 120.5 is the
    // time kept. The next limits are then 210.5, still refused, and 210.75, allowed.
    EXPECT_EQ(closed, 120.5);
    EXPECT_EQ(ShowInterstitialNow(manager), frequencyOff);
    PlayUntil(closed + 90.0);
    EXPECT_EQ(ShowInterstitialNow(manager), frequencyOff);
    PlayUntil(closed + 90.25);
    EXPECT_EQ(ShowInterstitialNow(manager), (Lines{"Inter after RV pause time true", "Int frequency true"}));
}

TEST_F(AdsManagerTest, AnInterstitialSoonAfterARewardedVideoWaitsForThePauseAfterIt) {
    AdsManager* manager = Start(kQuarter);
    GameManager* economy = NewManager();
    economy->currentLevel = 3;
    PlayUntil(200.0);
    // No button is passed because only the time of the reward matters here. The video is asked for
    // at 200.0, shown in the frame that ends at 200.25, and paid at the start of the next Step,
    // hence 200.25.
    WatchVideo(manager, nullptr, true, kQuarter);
    const double paid = manager->rVShownTime;
    EXPECT_EQ(paid, 200.25);

    using Lines = std::vector<std::string>;
    PlayUntil(paid + 60.0);
    EXPECT_EQ(ShowInterstitialNow(manager), (Lines{"Inter after RV pause time false", "Int frequency true"}));
    // The pause after a video is 120 s and strict: 320.25 is still refused and 320.5 goes through.
    // The frequency line reads true throughout, because a rewarded video does not restart that
    // clock.
    PlayUntil(paid + 120.0);
    EXPECT_EQ(ShowInterstitialNow(manager), (Lines{"Inter after RV pause time false", "Int frequency true"}));
    PlayUntil(paid + 120.25);
    EXPECT_EQ(ShowInterstitialNow(manager), (Lines{"Inter after RV pause time true", "Int frequency true"}));
}

TEST_F(AdsManagerTest, RewardCountMilestonesAndTheHoursSinceTheFirstLaunch) {
    struct Case {
        // The video watched in the case adds one to this count, so 9 stands for the tenth video.
        int countBefore;
        std::optional<double> hoursAgo;  // none: a launch date that does not read as a date
        std::vector<std::string> milestones;
    };
    // The 10th and 15th need at least 48 and 72 hours since the first launch: 48.0 sends the event
    // and 47.5 does not. A date that cannot be read counts as long enough. The 20th and 30th go
    // out even at zero hours, and counts that reach 11 or 1 send none of these.
    const Case cases[] = {
        {9, 49.0, {"10th_rv_first_48h"}},
        {9, 48.0, {"10th_rv_first_48h"}},
        {9, 47.5, {}},
        {9, std::nullopt, {"10th_rv_first_48h"}},
        {14, 72.0, {"15th_rv_first_72h"}},
        {14, 71.0, {}},
        {19, 0.0, {"20th_rewarded"}},
        {29, 0.0, {"30th_rewarded"}},
        {10, 100.0, {}},
        {0, 100.0, {}},
    };
    // Watching a video sends other events as well; only these names are kept for the comparison.
    const std::vector<std::string> milestoneNames = {"10th_rv_first_48h", "15th_rv_first_72h", "20th_rewarded",
                                                     "30th_rewarded"};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.countBefore) + ", hours " +
                     (c.hoursAgo ? std::to_string(*c.hoursAgo) : "unreadable"));
        store.DeleteAll();
        store.SetInt("rewarded_count", c.countBefore);
        store.SetString("launch_date",
                        c.hoursAgo ? (engine.Now().AddSeconds(-*c.hoursAgo * 3600.0)).ToGeneralString() : "someday");
        store.Save();
        NewLaunch({});
        AdsManager* manager = Start();
        auto* button = engine.CreateGameObject("FreeGemsButton")->AddComponent<RewardButton>();
        button->myRewardType = RewardType::FreeGems;
        // Gives the first video time to load, which WatchVideo requires. The record position is
        // taken after it, so start-up events stay out.
        Play(2.5);
        std::int64_t sent = records->Next();
        WatchVideo(manager, button, true);

        EXPECT_TRUE(Logged("Rewarding and disabling my child FreeGemsButton"))
            << "the reward reached the button that asked";
        EXPECT_EQ(Preferences::Instance().rewarded_count, c.countBefore + 1);
        EXPECT_EQ(store.Persisted().at("rewarded_count"), PrefValue::Int(c.countBefore))
            << "kept for the next save of the preferences";
        std::vector<std::string> milestones;
        // Only one service is looked at, because a milestone is sent to several and would
        // otherwise be listed more than once.
        for (const AnalyticsRecord& r : Records(sent))
            if (r.channel == AnalyticsChannel::Analytics &&
                std::find(milestoneNames.begin(), milestoneNames.end(), r.name) != milestoneNames.end())
                milestones.push_back(r.name);
        EXPECT_EQ(milestones, c.milestones);
    }
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsEndPaysNothingAndTheNextLoadFollows) {
    AdsManager* manager = Start();
    auto* button = engine.CreateGameObject("SpeedButton")->AddComponent<RewardButton>();
    Play(2.5);
    WatchVideo(manager, button, false);
    EXPECT_FALSE(Logged("Rewarding and disabling my child SpeedButton"));
    EXPECT_EQ(Preferences::Instance().rewarded_count, 0);
    EXPECT_FALSE(device().audioPaused());
    // A video is used up by being shown, whether or not it was watched to the end, so the manager
    // has none until the next load.
    EXPECT_FALSE(manager->_isAdLoaded);
    EXPECT_TRUE(Logged("Rewarded ad dismissed "));
    Play(2.5);
    EXPECT_TRUE(manager->_isAdLoaded) << "a new video loads 1.5 s after the close";
}

TEST_F(AdsManagerTest, WhileAVideoIsOnScreenTheGameIsSilent) {
    AdsManager* manager = Start();
    Play(2.5);
    // Called directly, this shows the video without recording a button, unlike ShowRewardedVideo.
    // The reward then has no receiver: the manager logs that and still counts the video as
    // watched.
    manager->ShowRewardedAd();
    Step();
    EXPECT_TRUE(Logged("ShowRewardedAd New"));
    EXPECT_TRUE(Logged("Rewarded ad displayed"));
    EXPECT_TRUE(device().audioPaused());
    ads().Finish(true);
    Step();
    EXPECT_FALSE(device().audioPaused());
    EXPECT_TRUE(Logged("Rewarded ad received reward  "));
    EXPECT_TRUE(Logged("Ads: a reward came with no reward button recorded; nothing is paid"));
    EXPECT_EQ(Preferences::Instance().rewarded_count, 1) << "the video was watched all the same";
}

TEST_F(AdsManagerTest, FailedLoadsAndShowsAreLoggedWithTheirCodeAndRetriedAfterThePause) {
    AdsManager* manager = Start();
    // Both failures are set before the first load requests, which come some time after Start. The
    // codes differ so that each log line can be matched to its kind of ad.
    ads().FailNextLoad(AdKind::Rewarded, 7);
    ads().FailNextLoad(AdKind::Interstitial, 204);
    // Long enough for the first request to go out and fail, but short of the retry, so exactly one
    // request is counted. The next 2.5 s cover the pause and the second load.
    Play(2.2);
    EXPECT_TRUE(Logged("Rewarded ad failed to load with error code: 7 "));
    EXPECT_TRUE(Logged("_Interstitial failed to load with error code: 204 "));
    EXPECT_FALSE(manager->_isAdLoaded);
    EXPECT_EQ(CountLogged("Rewarded ad requesting to load "), 1);
    Play(2.5);
    EXPECT_EQ(CountLogged("Rewarded ad requesting to load "), 2);
    EXPECT_TRUE(manager->_isAdLoaded);

    // A failed show also costs the loaded video: the flag drops and a new one has to be loaded
    // after the pause.
    ads().FailNextShow(AdKind::Rewarded, 5);
    manager->ShowRewardedAd();
    Step();
    EXPECT_TRUE(Logged("Rewarded ad failed to display with error code: 5 "));
    EXPECT_FALSE(manager->_isAdLoaded);
    Play(2.5);
    EXPECT_TRUE(manager->_isAdLoaded);

    manager->ShowRewardedAd();
    Step();
    ads().Finish(true);
    Step();
    // Only two frames have passed since the last request, so no new video has loaded and asking
    // again must give the not-ready line. Reading from this position leaves out earlier lines.
    std::int64_t from = log->Next();
    manager->ShowRewardedAd();
    EXPECT_EQ(LinesAmong({"New Rewarded Not Ready "}, from).size(), 1u);
}

TEST_F(AdsManagerTest, NoLogLineNamesAnAdUnitOrTheServiceKey) {
    AdsManager* manager = Start(kQuarter);
    // Level 5 and 130 s of play meet the level, the frequency and the first delay, so the
    // interstitial below really is shown. The failed load set next has long been retried by then.
    NewManager()->currentLevel = 5;
    ads().FailNextLoad(AdKind::Interstitial, 3);
    PlayUntil(130.0);
    manager->ShowInterstitial();
    Step(kQuarter);
    ads().Click();
    ads().Finish(false);
    Step(kQuarter);
    manager->ShowRewardedAd();
    Step(kQuarter);
    ads().Click();
    ads().Finish(true);
    Play(3.0, kQuarter);
    // Makes sure that the show, click and close paths really ran. Without this the search below
    // would also pass on a log that never had a reason to name an ad unit.
    ASSERT_TRUE(Logged("_Interstitial dismissed "));
    ASSERT_TRUE(Logged("Rewarded ad clicked "));
    for (const LogLine& line : log->Since(0)) {
        EXPECT_EQ(line.text.find(kInterstitialUnit), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kRewardedUnit), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(config.adAccount.serviceKey), std::string::npos) << line.text;
    }
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
    AdsManager* first = Start();
    auto* second = Spawn<AdsManager>("AdsManager (2)");
    // One frame is enough for the duplicate to be gone. Instance must still be the first manager,
    // since other code reaches the ads through it.
    Step();
    EXPECT_EQ(AdsManager::Instance, first);
    EXPECT_FALSE(engine.IsLive(second));
}

TEST_F(AdsManagerTest, ReferencesToAClosedScenesButtonsAreDropped) {
    AdsManager* manager = Start();
    Step();
    auto* holder = engine.CreateGameObject("RewardList");
    auto* list = holder->AddComponent<RvListManager>();
    auto* button = engine.CreateGameObject("GemsButton")->AddComponent<RewardButton>();
    list->myRewardedList.push_back(button);
    // The manager is given a pointer to the vector inside the list component. That vector goes
    // away with its holder, so the manager has to drop the pointer and not read it when the next
    // ad reports.
    manager->SetRewardButtons(&list->myRewardedList, list);
    Play(2.5);
    EXPECT_TRUE(button->rvLoaded) << "enabled while a video is loaded";
    // The button is recorded as the receiver of the next reward and then destroyed before the
    // video is shown, so the reward arrives when there is nothing left to pay.
    manager->SetCurrentRewardedButton(button);
    engine.Destroy(holder);
    engine.Destroy(button->gameObject);
    Step();
    manager->ShowRewardedAd();
    Step();
    ads().Finish(true);
    Step();  // the reward and the close check the buttons of a list that is gone
    EXPECT_EQ(manager->allRewardButtons, nullptr);
    EXPECT_EQ(manager->CurrentRewardedButton(), nullptr);
}

}  // namespace
}  // namespace strata::test
