/*
 * Drives HouseAds frame by frame and compares the events it raises with the expected list of
 * texts. The service's time moves only through Update, so a test decides exactly when a load ends
 * or a countdown runs out. Calls such as Load, Show and Finish may change the status at once, but
 * their events wait for the next Update. Make builds a service and hooks the recorders, Started
 * also gets it past initialization, Frames advances time, and Take hands over the recorded events
 * and empties the list.
 */
#include "services/ads/HouseAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strata {
namespace {

// Thirty frames make a second, so a time in seconds times 30 gives the frames to run: 0.5 s is 15
// frames, 10 s is 300.
constexpr double kFrame = 1.0 / 30.0;
const std::string kInter = "00000000000000a1";
const std::string kRewarded = "00000000000000b2";

// Records every event as text, in the order the service raised them.
class HouseAdsTest : public ::testing::Test {
protected:
    // Replaces any earlier service, so a test can call it once per case. Handlers are hooked
    // before Initialize, or the started event could be missed.
    void Make(HouseAdsOptions options = {}) {
        ads = std::make_unique<HouseAds>(options);
        // Must be a reference: handlers added to a copy would not be the ones the service calls.
        auto& e = ads->events();
        e.initialized.Add([this](const AdSdkConfiguration& c) {
            events.push_back(std::string("started ") + ConsentDialogStateName(c.consentDialogState));
        });
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
            std::string k = AdKindName(kind);
            auto& u = e.Of(kind);
            // The kind's name is captured by value because k ends with each turn of the loop,
            // while the handlers live on.
            u.loaded.Add([this, k](const std::string& id) { events.push_back(k + " loaded " + id); });
            u.loadFailed.Add([this, k](const std::string&, int code) {
                events.push_back(k + " load failed " + std::to_string(code));
            });
            u.displayFailed.Add([this, k](const std::string&, int code) {
                events.push_back(k + " display failed " + std::to_string(code));
            });
            u.displayed.Add([this, k](const std::string&) { events.push_back(k + " displayed"); });
            u.clicked.Add([this, k](const std::string&) { events.push_back(k + " clicked"); });
            u.hidden.Add([this, k](const std::string&) { events.push_back(k + " hidden"); });
            u.rewardReceived.Add([this, k](const std::string&, const AdReward&) { events.push_back(k + " reward"); });
        }
    }
    // The single Update delivers the started event, which is then dropped so that tests see only
    // what they cause.
    void Started(HouseAdsOptions options = {}) {
        Make(options);
        ads->Initialize();
        ads->Update(kFrame);
        events.clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ads->Update(kFrame);
    }
    // Emptying the list means the next expectation covers only events raised after this call.
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
    // Loads and shows a rewarded video, events cleared.
    void ShowRewarded() {
        // Thirty frames are one second, enough for the load times used with this helper, at most
        // 0.5 s. The last frame delivers the displayed event before the list is cleared, and it
        // also counts as one frame of the video already played.
        ads->Load(AdKind::Rewarded, kRewarded);
        Frames(30);
        ads->Show(AdKind::Rewarded, kRewarded);
        Frames(1);
        events.clear();
    }

    std::unique_ptr<HouseAds> ads;
    std::vector<std::string> events;
};

TEST_F(HouseAdsTest, StartReportsTheConsentStateOnTheNextFrameNotInsideTheCall) {
    Make({.consent = ConsentDialogState::Applies});
    ads->Initialize();
    // The handler must not run inside Initialize; the caller may still be setting itself up.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads->IsInitialized());
    ads->Update(kFrame);
    EXPECT_EQ(Take(), std::vector<std::string>{"started applies"});
    EXPECT_TRUE(ads->IsInitialized());
}

TEST_F(HouseAdsTest, LoadAnswersAfterItsLatencyInRealFrames) {
    struct Case {
        double latency;
        int framesUntilReady;
    };
    // 0.5 s x 30 = 15 frames and 2 s x 30 = 60. A latency of zero still takes one frame, since no
    // load answers inside the call.
    for (Case c : {Case{0.0, 1}, Case{0.5, 15}, Case{2.0, 60}}) {
        Started({.loadSeconds = c.latency});
        ads->Load(AdKind::Rewarded, kRewarded);
        EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::Loading);
        // Stops one frame short to show that the answer is not early; for zero latency this runs
        // no frame at all.
        Frames(c.framesUntilReady - 1);
        EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::Loading) << c.latency;
        EXPECT_TRUE(events.empty()) << c.latency;
        Frames(1);
        EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::Ready) << c.latency;
        EXPECT_TRUE(ads->IsReady(AdKind::Rewarded, kRewarded));
        // Readiness belongs to the unit as well as the kind, so another unit's id gets no.
        EXPECT_FALSE(ads->IsReady(AdKind::Rewarded, kInter));
        EXPECT_EQ(Take(), std::vector<std::string>{"rewarded loaded " + kRewarded}) << c.latency;
    }
}

TEST_F(HouseAdsTest, WithoutFillLoadsFailWithNoFillUntilFillReturns) {
    Started({.fill = false, .loadSeconds = 0.0});
    ads->Load(AdKind::Interstitial, kInter);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial load failed 204"});
    // A failed load leaves nothing pending, so the same kind can be asked for again.
    EXPECT_EQ(ads->Status(AdKind::Interstitial), AdStatus::None);

    // Changes the running service; the next load succeeds without a restart.
    ads->SetFill(true);
    ads->Load(AdKind::Interstitial, kInter);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial loaded " + kInter});
}

TEST_F(HouseAdsTest, ScriptedLoadFailureHitsOnlyTheNextLoadOfItsKind) {
    Started({.loadSeconds = 0.0});
    // The interstitial load comes first on purpose: it must neither fail nor use up the failure
    // set for rewarded.
    ads->FailNextLoad(AdKind::Rewarded, 3);
    ads->Load(AdKind::Interstitial, kInter);
    ads->Load(AdKind::Rewarded, kRewarded);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial loaded " + kInter, "rewarded load failed 3"}));
    // The scripted failure is spent after one load, so this one succeeds.
    ads->Load(AdKind::Rewarded, kRewarded);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded loaded " + kRewarded});
}

TEST_F(HouseAdsTest, ScriptedLoadFailureAlsoHitsALoadUnderWay) {
    Started({.loadSeconds = 1.0});
    ads->Load(AdKind::Rewarded, kRewarded);
    // The load needs 30 frames. The failure is set after 10, and the 20 that follow complete the
    // load time, where the event is a failure instead of a loaded one.
    Frames(10);
    ads->FailNextLoad(AdKind::Rewarded, -7);
    Frames(20);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded load failed -7"});
}

TEST_F(HouseAdsTest, ScriptedShowFailureUsesTheAdUpAndCountsNoShow) {
    Started({.loadSeconds = 0.0});
    ads->Load(AdKind::Rewarded, kRewarded);
    Frames(1);
    ads->FailNextShow(AdKind::Rewarded, 17);
    ads->Show(AdKind::Rewarded, kRewarded);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded loaded " + kRewarded, "rewarded display failed 17"}));
    // The ad is gone although it was not seen, so another show needs another load.
    EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::None);
    EXPECT_EQ(ads->ShownCount(AdKind::Rewarded), 0);
    EXPECT_FALSE(ads->Screen().showing);
}

TEST_F(HouseAdsTest, ShowsThatCannotHappenFailWithTheirCodes) {
    Started({.loadSeconds = 0.0});
    // Nothing was loaded. The refusal arrives as an event on the next frame.
    ads->Show(AdKind::Interstitial, kInter);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial display failed " + std::to_string(AdError::NotReady)});

    ShowRewarded();
    // Loading the other kind works while a video is on screen; only showing it is refused.
    ads->Load(AdKind::Interstitial, kInter);
    Frames(1);
    ads->Show(AdKind::Interstitial, kInter);
    Frames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"interstitial loaded " + kInter,
                                        "interstitial display failed " + std::to_string(AdError::AlreadyShowing)}));
    // Unlike a scripted show failure, this refusal keeps the loaded ad for a later try.
    EXPECT_EQ(ads->Status(AdKind::Interstitial), AdStatus::Ready);
}

TEST_F(HouseAdsTest, LoadBeforeTheServiceStartedFails) {
    // Make without Initialize leaves the service unstarted; the load still gets an answer instead
    // of being dropped.
    Make();
    ads->Load(AdKind::Rewarded, kRewarded);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded load failed " + std::to_string(AdError::NotInitialized)});
    EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::None);
}

TEST_F(HouseAdsTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    Started({.loadSeconds = 0.0, .rewardedSeconds = 10.0});

    // Closed early: hidden, no reward.
    ShowRewarded();
    EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::Showing);
    Frames(150);
    EXPECT_TRUE(ads->Screen().canClose);
    EXPECT_FALSE(ads->Screen().rewardEarned);
    // The video has played 151 frames, one in ShowRewarded and 150 here: 151 / 30 = 5.033 s, which
    // leaves 4.967 s of 10, or 5 s less one frame.
    EXPECT_NEAR(ads->Screen().secondsLeft, 5.0 - kFrame, 1e-6);
    EXPECT_TRUE(ads->Close());
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded hidden"});

    // Run to its end: closing pays, then hides.
    ShowRewarded();
    // With the frame from ShowRewarded that makes 301, just past the 300 frames of a 10 s video.
    Frames(300);
    EXPECT_TRUE(events.empty()) << "the reward comes with the close, not before";
    EXPECT_TRUE(ads->Screen().rewardEarned);
    EXPECT_TRUE(ads->Close());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded reward", "rewarded hidden"}));
    // The video closed early counts as shown too; the count follows shows, not rewards.
    EXPECT_EQ(ads->ShownCount(AdKind::Rewarded), 2);
    EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::None);
}

TEST_F(HouseAdsTest, FinishPaysARewardedVideoOnlyWhenToldTo) {
    struct Case {
        AdKind kind;
        bool reward;
        std::vector<std::string> events;
    };
    // The last case asks for a reward on an interstitial, which has none to give, so only hidden
    // follows.
    for (const Case& c : {Case{AdKind::Rewarded, true, {"rewarded reward", "rewarded hidden"}},
                          Case{AdKind::Rewarded, false, {"rewarded hidden"}},
                          Case{AdKind::Interstitial, true, {"interstitial hidden"}}}) {
        Started({.loadSeconds = 0.0});
        const std::string& unit = c.kind == AdKind::Rewarded ? kRewarded : kInter;
        EXPECT_FALSE(ads->Finish(true)) << "nothing on screen";
        ads->Load(c.kind, unit);
        Frames(1);
        ads->Show(c.kind, unit);
        Frames(1);
        events.clear();
        // Finish does not wait for a countdown: the ad has been up for one frame. The status drops
        // to None at once, while the events wait for the next frame.
        EXPECT_TRUE(ads->Finish(c.reward));
        EXPECT_EQ(ads->Status(c.kind), AdStatus::None);
        EXPECT_TRUE(events.empty()) << "events come with the next frame step";
        Frames(1);
        EXPECT_EQ(Take(), c.events);
    }
}

TEST_F(HouseAdsTest, InterstitialClosesOnlyAfterItsCountdown) {
    Started({.loadSeconds = 0.0, .interstitialSeconds = 5.0});
    ads->Load(AdKind::Interstitial, kInter);
    Frames(1);
    ads->Show(AdKind::Interstitial, kInter);
    // No extra frame is spent after Show here: 149 frames are 4.967 s, so Close is refused, and
    // the 150th completes the 5 s.
    Frames(149);
    EXPECT_FALSE(ads->Screen().canClose);
    EXPECT_FALSE(ads->Close());
    Frames(1);
    AdScreenState screen = ads->Screen();
    EXPECT_TRUE(screen.showing);
    EXPECT_EQ(screen.kind, AdKind::Interstitial);
    EXPECT_TRUE(screen.canClose);
    EXPECT_FALSE(screen.rewardEarned);
    EXPECT_TRUE(ads->Close());
}

// Guards against a handler's request being answered within the same Update, which could make a
// close-and-reload handler run in circles inside one frame.
TEST_F(HouseAdsTest, EventsRaisedByAHandlerWaitForTheNextFrameStep) {
    Started({.loadSeconds = 0.0});
    int loads = 0;
    ads->events().rewarded.hidden.Add([&](const std::string& id) { ads->Load(AdKind::Rewarded, id); });
    ads->events().rewarded.loaded.Add([&](const std::string&) { ++loads; });
    ShowRewarded();
    ASSERT_EQ(loads, 1);
    // The next frame raises hidden, whose handler asks for a load. Even with zero latency that
    // load is still under way when the frame ends, and the second frame raises its loaded event.
    ads->Finish(false);
    Frames(1);
    EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::Loading);
    EXPECT_EQ(loads, 1);
    Frames(1);
    EXPECT_EQ(loads, 2);
}

TEST_F(HouseAdsTest, LoadAskedWhileTheAdShowsStartsWhenItCloses) {
    Started({.loadSeconds = 0.0});
    ShowRewarded();
    // The request is remembered while the status stays Showing, and it turns into a load as soon
    // as Finish ends the show.
    ads->Load(AdKind::Rewarded, kRewarded);
    EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::Showing);
    ads->Finish(true);
    EXPECT_EQ(ads->Status(AdKind::Rewarded), AdStatus::Loading);
    // One frame delivers all three, because the load began at Finish, before the frame, and not
    // inside a handler. Reward comes before hidden, and hidden before the new loaded.
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded reward", "rewarded hidden", "rewarded loaded " + kRewarded}));
}

TEST_F(HouseAdsTest, StatusReportNamesEachKindAndCountsShows) {
    Started({.loadSeconds = 0.5});
    ShowRewarded();
    // No frame runs after this, so the interstitial is still loading in the report, while the
    // rewarded show is already counted.
    ads->Load(AdKind::Interstitial, kInter);
    EXPECT_EQ(ads->StatusReport(), (nlohmann::json{{"rewarded", "showing"},
                                                   {"interstitial", "loading"},
                                                   {"shown", {{"rewarded", 1}, {"interstitial", 0}}}}));
}

TEST_F(HouseAdsTest, BannerLoadsOnlyWithAUnit) {
    Started();
    bool loaded = false;
    ads->events().bannerLoaded.Add([&](const std::string&) { loaded = true; });
    ads->CreateBanner("", BannerPosition::BottomCenter);
    ads->ShowBanner("");
    Frames(1);
    EXPECT_FALSE(loaded);
    // Visible and loaded are separate: ShowBanner sets the first even though no banner has loaded.
    EXPECT_TRUE(ads->Banner().visible);
    EXPECT_FALSE(ads->Banner().loaded);

    ads->CreateBanner("00000000000000c3", BannerPosition::BottomCenter);
    ads->SetBannerBackgroundColor("00000000000000c3", Color::Black());
    Frames(1);
    EXPECT_TRUE(loaded);
    // Creating the banner anew hides it again, and loading does not bring it up; it takes another
    // ShowBanner.
    EXPECT_FALSE(ads->Banner().visible);
    ads->ShowBanner("00000000000000c3");
    EXPECT_TRUE(ads->Banner().visible);
    ads->HideBanner("00000000000000c3");
    EXPECT_FALSE(ads->Banner().visible);
}

TEST_F(HouseAdsTest, ConsentFlagsAreKeptAsTold) {
    Started();
    // Unset is a state of its own. Being told false must be stored as a value, which the
    // comparison below proves, as an empty optional does not equal false.
    EXPECT_FALSE(ads->consentFlags().hasUserConsent.has_value());
    ads->SetHasUserConsent(false);
    ads->SetIsAgeRestrictedUser(false);
    ads->SetDoNotSell(true);
    EXPECT_EQ(ads->consentFlags().hasUserConsent, false);
    EXPECT_EQ(ads->consentFlags().isAgeRestrictedUser, false);
    EXPECT_EQ(ads->consentFlags().doNotSell, true);
}

TEST(AdSignalTest, AHandlerRemovedWhileTheEventIsRaisedIsNotCalled) {
    AdSignal<int> signal;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference and reads the id only
    // when raised.
    SignalHandlerId second = 0;
    signal.Add([&](int v) {
        calls.push_back(v);
        signal.Remove(second);
    });
    second = signal.Add([&](int v) { calls.push_back(v * 10); });
    signal.Raise(1);
    signal.Raise(2);
    // On the first raise the first handler records 1 and removes the second, which would have
    // recorded 10 in that same raise. On the second raise it removes an id that is already gone,
    // which must change nothing.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace strata
