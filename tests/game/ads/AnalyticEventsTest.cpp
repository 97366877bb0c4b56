/*
 * Checks which events reach the three analytics services, under which names, with which parameters
 * and in which order. The local services share one record list, so its order shows how one call
 * fans out. A test spawns the component, gives it a frame to take the readiness answer, sends
 * events and compares the records from a marked position on. Other tests relaunch on the same
 * store to check what is sent once only, or answer from a second thread to check that the game
 * reacts in the frame loop.
 */
#include "AdsFixture.h"

#include "game/ui/UiAnalytics.h"

#include <thread>

namespace strata::test {
namespace {

class AnalyticEventsTest : public AdsTest {
protected:
    // The readiness answer comes at once, so every service takes events from the first frame.
    AnalyticEventsTest() : AdsTest({}, LocalAnalyticsOptions{.answerFrames = 0}) {}

    AnalyticEvents* Ready() {
        auto* events = Spawn<AnalyticEvents>("AnalyticEvents");
        Step();  // the answer is handed to the frame loop
        return events;
    }
    // "service name {params}" of what was sent from `from` on.
    std::vector<std::string> Detailed(std::int64_t from) const {
        // A name that ends in a blank gives two blanks before the brace, so the expected texts
        // below tell it from the same name without one.
        std::vector<std::string> out;
        for (const AnalyticsRecord& r : Records(from))
            out.push_back(std::string(AnalyticsChannelName(r.channel)) + " " + r.name + " " +
                          AnalyticsParamsToJson(r.params).dump());
        return out;
    }
};

TEST_F(AnalyticEventsTest, EventsGoOutUnderTheirOwnNameOnEachServiceTrailingBlanksIncluded) {
    AnalyticEvents* events = Ready();
    using Lines = std::vector<std::string>;
    struct Case {
        std::function<void()> send;
        Lines sent;
    };
    // The engine's service does not get the placement for every event: Log_vip_rewardEvent sends
    // it empty parameters, while Log_permanent_revenue_getEvent passes the placement on. The
    // expected lines keep that difference.
    const std::string p = R"({"placement":""})";
    // Names can differ by service for one call. The upgrade event ends in a blank on two services
    // but not on the engine's, the VIP reward has another name on app events, and the speed bonus
    // sends two events to each service. Tidying a name in the component would start a new event in
    // the collected data.
    const Case cases[] = {
        {[&] { events->Log_Upgrade_pressedEvent("hire_upgrade_6"); },
         {R"(app_events upgrade_pressed  {"placement":"hire_upgrade_6"})",
          R"(analytics upgrade_pressed  {"placement":"hire_upgrade_6"})",
          R"(engine upgrade_pressed {"placement":"hire_upgrade_6"})"}},
        {[&] { events->Log_vip_rewardEvent(""); },
         {"app_events Log_vip_reward_get " + p, "analytics Log_vip_rewardEvent " + p, "engine Log_vip_rewardEvent {}"}},
        {[&] { events->Log_levelUpRewarded_getEvent(""); },
         {"app_events level_up_rewarded_getEvent  " + p, "analytics level_up_rewarded_getEvent  " + p,
          "engine level_up_rewarded_getEvent {}"}},
        {[&] { events->Log_permanent_revenue_getEvent(""); },
         {"app_events log_permanent_revenue_getEvent  " + p, "analytics log_permanent_revenue_getEvent  " + p,
          "engine log_permanent_revenue_getEvent " + p}},
        {[&] { events->Log_speedBonus_getEvent(""); },
         {"app_events bonus_speed_getEvent " + p, "analytics bonus_speed_getEvent " + p,
          "engine bonus_speed_getEvent {}", "app_events tog_timed_bonus_getEvent " + p,
          "analytics tog_timed_bonus_getEvent " + p, "engine tog_timed_bonus_getEvent {}"}},
        {[&] { events->LogBonus_displayedEvent("GoldenBonusButton"); },
         {R"(app_events bonus_displayed {"bonus":"GoldenBonusButton"})",
          R"(analytics bonus_displayed {"bonus":"GoldenBonusButton"})",
          R"(engine bonus_displayed {"bonus":"GoldenBonusButton"})"}},
        {[&] { events->LogAd_rewarded_shownEvent("Speed bonus"); },
         {R"(app_events ad_rewarded_shown {"placement":"Speed bonus"})",
          R"(analytics ad_rewarded_shown {"placement":"Speed bonus"})",
          R"(engine ad_rewarded_shown {"placement":"Speed bonus"})"}},
        {[&] { events->Log_shopOpen_shownEvent(); },
         {R"(app_events shop_panel {"placement":"Opened"})", R"(analytics shop_panel {"placement":"Opened"})",
          R"(engine shop_panel {"placement":"Opened"})"}},
        {[&] { events->LogRewarded_20thEvent(); },
         {"app_events 20th_rewarded {}", "analytics 20th_rewarded {}", "engine 20th_rewarded {}"}},
        {[&] { events->Log_prestige_getEvent("x"); },
         {R"(app_events log_prestige_getEvent  {"placement":"x"})",
          R"(analytics log_prestige_getEvent  {"placement":"x"})",
          R"(engine log_prestige_getEvent {"placement":"x"})"}},
    };
    for (const Case& c : cases) {
        // Marks the position anew for each case, so a case is compared with its own events only.
        std::int64_t from = records->Next();
        c.send();
        EXPECT_EQ(Detailed(from), c.sent);
    }
}

TEST_F(AnalyticEventsTest, LevelsTenAndFifteenSendTheirOwnEventOnTwoServices) {
    AnalyticEvents* events = Ready();
    struct Case {
        int level;
        std::vector<std::string> sent;
    };
    // The extra event for level 10 or 15 goes out after the first two services got the level and
    // before the engine's service does. The engine's service does not get it. Level 20 shows the
    // plain case.
    const Case cases[] = {
        {10,
         {R"(app_events level_achieved {"level":10})", R"(analytics level_achieved {"level":10})",
          "app_events level_10_achieved {}", "analytics level_10_achieved {}",
          R"(engine level_achieved {"level":10})"}},
        {15,
         {R"(app_events level_achieved {"level":15})", R"(analytics level_achieved {"level":15})",
          "app_events level_15_achieved {}", "analytics level_15_achieved {}",
          R"(engine level_achieved {"level":15})"}},
        {20,
         {R"(app_events level_achieved {"level":20})", R"(analytics level_achieved {"level":20})",
          R"(engine level_achieved {"level":20})"}},
    };
    for (const Case& c : cases) {
        std::int64_t from = records->Next();
        events->LogLevel_achievedEvent(c.level);
        EXPECT_EQ(Detailed(from), c.sent) << c.level;
        EXPECT_TRUE(Logged("level_achieved " + std::to_string(c.level)));
    }
}

TEST_F(AnalyticEventsTest, TheInstallIsSentOnceAndEveryLaunchSendsItsLaunch) {
    // The three rounds share one store. Closing the scenes and resetting the preferences at the
    // end of a round makes the next one read the install mark from that store, as a new launch
    // would.
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        std::int64_t from = records->Next();
        AnalyticEvents* events = Ready();
        events->AppStartEvents();
        std::vector<std::string> expected = {"app_events app_launch", "analytics app_launch", "engine app_launch"};
        // The launch events come first and the install follows them, in the first round only.
        if (launch == 1)
            expected.insert(expected.end(), {"app_events app_install", "analytics app_install", "engine app_install"});
        EXPECT_EQ(Sent(from), expected);
        EXPECT_EQ(store.Persisted().at("app_install"), PrefValue::Int(1)) << "kept at once";
        engine.CloseAllScenes();
        Frames(1);
        Preferences::ResetInstanceForTests();
    }
}

TEST_F(AnalyticEventsTest, TheStartEventsFollowTheStartUpComponentLettingPlayIn) {
    int earlier = 0;
    // Set before the component exists, so the component finds a listener in place and has to call
    // it along with its own work.
    LoadingScene::onStartupDone = [&] { ++earlier; };
    Ready();
    std::int64_t from = records->Next();
    // Calling an empty std::function throws, so the test stops here if the component left the hook
    // unset.
    ASSERT_TRUE(LoadingScene::onStartupDone);
    LoadingScene::onStartupDone();
    EXPECT_EQ(earlier, 1) << "whoever listened before still hears it";
    EXPECT_EQ(Sent(from).front(), "app_events app_launch");
}

TEST_F(AnalyticEventsTest, TheScreensUpgradeAndLevelEventsArriveWhileTheComponentLives) {
    Ready();
    // The screens do not know the component; they call through hooks that it fills while it lives.
    UiAnalytics::LogUpgradePressed("speed_upgrade_11");
    UiAnalytics::LogLevelAchieved(5);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"app_events upgrade_pressed ", "analytics upgrade_pressed ",
                                                "engine upgrade_pressed", "app_events level_achieved",
                                                "analytics level_achieved", "engine level_achieved"}));
    engine.CloseAllScenes();
    Frames(1);
    // The hooks are static and outlast the scene. They have to be empty once the component is
    // gone, or a later screen would call into a destroyed object.
    EXPECT_FALSE(UiAnalytics::upgradePressed);
    EXPECT_FALSE(UiAnalytics::levelAchieved);
}

TEST_F(AnalyticEventsTest, OnceOnlyEventsKeepTheirKeys) {
    AnalyticEvents* events = Ready();
    // Five calls give three events on each service. The world event is kept once per world, with
    // the world's name added to its key, while the tutorial has a single key for the whole store.
    events->Log_world_join_getEvent("World_0");
    events->Log_world_join_getEvent("World_0");
    events->Log_world_join_getEvent("World_1");
    events->Log_Tutorial_Started_getEvent("");
    events->Log_Tutorial_Started_getEvent("");
    EXPECT_EQ(
        Sent(),
        (std::vector<std::string>{
            "app_events log_scene_join_getEvent", "analytics log_scene_join_getEvent", "engine log_scene_join_getEvent",
            "app_events log_scene_join_getEvent", "analytics log_scene_join_getEvent", "engine log_scene_join_getEvent",
            "app_events log_tutorial_started", "analytics log_tutorial_started", "engine log_tutorial_started"}));
    EXPECT_EQ(CountLogged("log_scene_join_getEvent    World_0"), 1);
    EXPECT_EQ(store.Persisted().at("log_scene_join_getEventWorld_1"), PrefValue::Int(1));
    EXPECT_EQ(store.Persisted().at("TutorialStarted"), PrefValue::Int(1));
}

TEST_F(AnalyticEventsTest, InsideTheEditorTheEnginesAnalyticsHearsOnlyTheEditorEvent) {
    // Set before the component starts. The flag is static and would carry over into other tests,
    // so the fixture puts it back to false at the end.
    RunEnvironment::isEditor = true;
    AnalyticEvents* events = Ready();
    events->AppStartEvents();
    events->LogLevel_achievedEvent(10);
    events->LogAd_rewarded_shownEvent("free gems");
    std::vector<std::string> engineEvents;
    for (const AnalyticsRecord& r : Records())
        if (r.channel == AnalyticsChannel::Engine) engineEvents.push_back(r.name);
    // The launch and level events do not reach the engine's service at all here, and the rewarded
    // ad arrives under a name of its own.
    EXPECT_EQ(engineEvents, std::vector<std::string>{"ad_rewarded_shown_Editor"});
}

TEST_F(AnalyticEventsTest, TheFirstLaunchDateIsWrittenOnceInTheGeneralForm) {
    Ready();
    std::string first = Preferences::Instance().launch_date;
    EXPECT_EQ(first, engine.Now().ToGeneralString());
    engine.CloseAllScenes();
    Frames(1);
    // A date that differs from the engine's clock stands for an earlier launch. If the second
    // start wrote the date again, this value would be lost.
    Preferences::Instance().Set_launch_date("12/1/2026 9:00:00 AM");
    Ready();
    EXPECT_EQ(Preferences::Instance().launch_date, "12/1/2026 9:00:00 AM");
}

// The analytics service says it is ready on its own thread; nothing of the game moves until
// the frame loop takes the answer, and then the remote configuration starts.
class AnalyticsReadinessTest : public AdsTest {
protected:
    // The options, with this runner, go to all three services, but there is one worker. Assigning
    // to a thread that is still joinable ends the program, so the tests update only the analytics
    // service and avoid Step. The runner uses worker only when a service answers, by which time
    // the member has been built.
    AnalyticsReadinessTest()
        : AdsTest({}, LocalAnalyticsOptions{.answerFrames = 1, .runner = [this](std::function<void()> task) {
                                                worker = std::thread(std::move(task));
                                            }}) {}
    ~AnalyticsReadinessTest() override {
        // Destroying a joinable thread ends the program, so a test that stops early is covered
        // here. The join also comes before the fixture's services are destroyed, which the task
        // may still be using.
        if (worker.joinable()) worker.join();
    }
    std::thread worker;
};

TEST_F(AnalyticsReadinessTest, TheAnswerFromAnotherThreadStartsTheRemoteConfigurationOnTheMainThread) {
    auto* events = Spawn<AnalyticEvents>("AnalyticEvents");
    analytics.Update();  // the service answers, on the worker
    // Joining makes sure the answer has been delivered and that its writes are visible to this
    // thread before the flag is read. No engine frame has run yet, so only what the worker itself
    // did can show.
    worker.join();
    EXPECT_TRUE(events->isAnalyticsInitialized()) << "the flag is raised where the answer came";
    EXPECT_FALSE(Logged("RemoteConfig configured and ready!")) << "nothing else moves off the main thread";

    // The remote component is not there yet: the exchange waits for it.
    Frames(1);
    EXPECT_TRUE(Logged("Analytics: the analytics service is initialised"));
    EXPECT_FALSE(Logged("Fetching data..."));
    // The answer was already taken in the frame before; the configuration starts once this
    // component is there to receive it.
    Spawn<RemoteAbTesting>("RemoteAbTesting");
    Frames(1);
    EXPECT_EQ(CountLogged("RemoteConfig configured and ready!"), 1);
    EXPECT_TRUE(Logged("Fetching data..."));
    // Further frames must not start the fetch again, although both the answer and the component
    // are still there.
    Frames(3);
    EXPECT_EQ(CountLogged("Fetching data..."), 1) << "once per launch";
}

TEST_F(AnalyticsReadinessTest, AnAnswerThatArrivesAfterTheComponentWentIsDropped) {
    Spawn<AnalyticEvents>("AnalyticEvents");
    // The component goes before the service answers. The frame after the join is where a waiting
    // answer would be taken, so the missing log line shows that it was dropped.
    engine.CloseAllScenes();
    Frames(1);
    analytics.Update();
    worker.join();
    Frames(1);
    EXPECT_FALSE(Logged("Analytics: the analytics service is initialised"));
}

TEST_F(AnalyticEventsTest, BeforeTheAnalyticsAnswerOnlyTheOtherServicesHearEvents) {
    // This service does not become ready. It replaces the fixture's one in the hub before the
    // component is spawned, so the component meets it from its first frame.
    LocalAnalytics silent(AnalyticsChannel::Analytics, records, LocalAnalyticsOptions{.ready = false});
    ServiceHub::Current().analytics = &silent;
    AnalyticEvents* events = Ready();
    events->LogApp_LaunchEvent();
    // App events and the engine's service do not wait for the analytics answer; the event is
    // simply left out for the service that is not ready.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"app_events app_launch", "engine app_launch"}));
    EXPECT_FALSE(events->isAnalyticsInitialized());
}

TEST_F(AnalyticEventsTest, AFailedCheckLeavesTheAnalyticsServiceOffAndSaysWhy) {
    // Unlike the silent service above, this one does answer, at once and with a failure.
    LocalAnalytics missing(AnalyticsChannel::Analytics, records,
                           LocalAnalyticsOptions{.answerFrames = 0, .answer = AnalyticsStatus::Missing});
    ServiceHub::Current().analytics = &missing;
    AnalyticEvents* events = Ready();
    events->Log_shopOpen_shownEvent();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"app_events shop_panel", "engine shop_panel"}));
    // The whole error list is compared, so the failure has to be reported exactly once, with its
    // reason, and sending an event afterwards must not add another error.
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Analytics: the analytics service is not available (missing); it stays off for this run"});
}

}  // namespace
}  // namespace strata::test
