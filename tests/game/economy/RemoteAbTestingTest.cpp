/*
 * Runs the remote-settings exchange against a scripted local service and checks the logged lines
 * and the values that end up in Preferences. A test connects a service through ServiceHub, or
 * leaves it null, then wakes the component and starts the exchange. The result is applied on a
 * later frame, so a frame must run before the outcome can be checked. Preferences, the culture and
 * the service hub are shared state, so rounds and tests have to put them back. Log comparisons are
 * exact and ordered, which makes the sequence of steps part of what is tested.
 */
#include "EconomyFixture.h"

#include "engine/text/Culture.h"
#include "services/ServiceHub.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <thread>

namespace strata::test {
namespace {

class RemoteAbTestingTest : public EconomyTest {
protected:
    // The body runs before the members are destroyed, so the hub lets go of the service while it
    // still exists. The culture is global, and a comma separator left behind would change how
    // later tests read and write numbers.
    ~RemoteAbTestingTest() override {
        ServiceHub::Current().remoteConfig = nullptr;
        Culture::SetCurrent(CultureInfo::EnUs());
    }

    RemoteAbTesting* Wake() { return engine.CreateGameObject("RemoteAbTesting")->AddComponent<RemoteAbTesting>(); }

    // Replaces the service with one that answers every fetch with the given task result, fetch
    // status and values. The 3600.0 comes back in the throttled message as the minimum date plus
    // 3600 seconds.
    void UseScript(FetchTaskStatus result, ScriptedFetchStatus status, std::map<std::string, std::string> values = {}) {
        LocalRemoteConfigOptions options;
        options.script = RemoteConfigScript{result, status, std::move(values), 3600.0};
        Connect(options);
    }
    // The returned reference is good only until the next call, which destroys this service and
    // builds another.
    LocalRemoteConfig& Connect(LocalRemoteConfigOptions options = {}) {
        // Has to come before the assignment below, which destroys the previous service; otherwise
        // the hub would briefly point at a dead object.
        ServiceHub::Current().remoteConfig = nullptr;
        service = std::make_unique<LocalRemoteConfig>(std::move(options));
        ServiceHub::Current().remoteConfig = service.get();
        return *service;
    }

    // Owns the service; the hub gets just the plain pointer from get(), so this member must
    // outlive the hub's use of it.
    std::unique_ptr<LocalRemoteConfig> service;

    // The exchange as the analytics component starts it, then the frame that brings the result.
    std::vector<std::string> Exchange(RemoteAbTesting* remote) {
        // Remembers the log position, so lines from set-up or from an earlier round of a loop are
        // not counted as part of this exchange.
        std::int64_t from = log->Next();
        remote->InitializeRemoteConfig();
        Frames(1);
        std::vector<std::string> lines;
        // The service's own lines are its business; these are the game's.
        for (const LogLine& l : log->Since(from))
            if (l.text.rfind("Remote config: ", 0) != 0) lines.push_back(l.text);
        return lines;
    }

    // Copies the present value of each remote setting as JSON, in table order, so two snapshots
    // can be compared with a single equality. Each key in the table must be known to Get, because
    // the result is dereferenced unchecked.
    static std::vector<nlohmann::json> RemoteValues() {
        std::vector<nlohmann::json> values;
        for (const auto& info : Preferences::RemoteSettings()) values.push_back(*Preferences::Instance().Get(info.key));
        return values;
    }
};

// Logged by each exchange up to the point where the fetch is under way, whatever its outcome turns
// out to be.
const std::vector<std::string> kStart = {"RemoteConfig: handing the local tuning values over as defaults",
                                         "DefaultDataSet", "RemoteConfig configured and ready!", "Fetching data..."};
// One fail-over pass on a first launch. The two trailing spaces in the third line are part of the
// logged text, and the comparison is exact.
const std::vector<std::string> kFailOver = {"GetAllTimeData", "I_am_new_user GetDataOneTime",
                                            "GetDataOneTime_FailOverValues  ",
                                            "RemoteConfig: fail-over values applied"};
// One pass over activated values on a first launch. The last two lines belong to the one-time step
// and drop out once isOneTimeDataSet is 1.
const std::vector<std::string> kApplied = {"Showing RemoteData", "GetAllTimeData", "I_am_new_user GetDataOneTime",
                                           "GetDataOneTime"};

// Appends the blocks in the order given, so an expected log reads as a sequence of steps and a
// block that runs twice is simply listed twice.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(RemoteAbTestingTest, FirstLaunchWithoutNetworkKeepsEveryLocalValue) {
    // Both number forms are tried because values pass through text on their way to the service,
    // and a mismatch between writing and reading would damage fractions.
    for (const char* separator : {".", ","}) {
        SCOPED_TRACE(separator);
        Culture::SetDecimalSeparator(separator);
        ServiceHub::Current().remoteConfig = nullptr;  // the stand-in service: no source, every fetch fails
        // A fractional value is the kind a wrong decimal separator would spoil; a whole number
        // would pass unnoticed.
        Preferences::Instance().Set_bonus_vip_average_upg_factor(0.1f);
        auto before = RemoteValues();
        auto lines = Exchange(Wake());
        // The task itself counts as completed even with no source. The failure shows up only in
        // the fetch status, which is what triggers the fail-over pass.
        EXPECT_EQ(lines,
                  Join({kStart, {"Fetch completed successfully!"}, kFailOver, {"Fetch failed for unknown reason"}}));
        EXPECT_EQ(RemoteValues(), before);
        EXPECT_EQ(Preferences::Instance().bonus_vip_average_upg_factor, 0.1f);
        // Removes this round's component, since a new one beside a live instance would remove
        // itself.
        engine.CloseAllScenes();
    }
}

// Covers the 15 pairs of three task results and five fetch statuses. The two are handled one after
// the other, so both can start a pass over the settings: a cancelled task with a throttled status
// runs the fail-over twice, and a faulted task with a successful status runs the fail-over and
// then applies the fetched values.
TEST_F(RemoteAbTestingTest, EveryTaskResultAndFetchStatus) {
    using R = FetchTaskStatus;
    using S = ScriptedFetchStatus;
    // The script gives no fetch time, so the message shows the minimum date.
    const std::string loaded =
        "Remote data loaded and ready (last fetch time " + DateTime::MinValue().ToGeneralString() + ").";
    const std::string throttled = "Fetch throttled until " + DateTime::MinValue().AddSeconds(3600).ToGeneralString();
    // The lines are those expected after kStart, which the loop puts in front.
    struct Case {
        R result;
        S status;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {R::Completed, S::Success, Join({{"Fetch completed successfully!"}, kApplied, {loaded}})},
        {R::Completed, S::Throttled, Join({{"Fetch completed successfully!"}, kFailOver, {throttled}})},
        {R::Completed, S::Error,
         Join({{"Fetch completed successfully!"}, kFailOver, {"Fetch failed for unknown reason"}})},
        {R::Completed, S::Other, {"Fetch completed successfully!"}},
        {R::Completed, S::Pending, {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {R::Cancelled, S::Success, Join({{"Fetch canceled."}, kFailOver, kApplied, {loaded}})},
        {R::Cancelled, S::Throttled, Join({{"Fetch canceled."}, kFailOver, kFailOver, {throttled}})},
        {R::Cancelled, S::Error,
         Join({{"Fetch canceled."}, kFailOver, kFailOver, {"Fetch failed for unknown reason"}})},
        {R::Cancelled, S::Other, Join({{"Fetch canceled."}, kFailOver})},
        {R::Cancelled, S::Pending, Join({{"Fetch canceled."}, kFailOver, {"Latest Fetch call still pending."}})},
        {R::Faulted, S::Success, Join({{"Fetch encountered an error."}, kFailOver, kApplied, {loaded}})},
        {R::Faulted, S::Throttled, Join({{"Fetch encountered an error."}, kFailOver, kFailOver, {throttled}})},
        {R::Faulted, S::Error,
         Join({{"Fetch encountered an error."}, kFailOver, kFailOver, {"Fetch failed for unknown reason"}})},
        {R::Faulted, S::Other, Join({{"Fetch encountered an error."}, kFailOver})},
        {R::Faulted, S::Pending,
         Join({{"Fetch encountered an error."}, kFailOver, {"Latest Fetch call still pending."}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FetchTaskStatusName(c.result)) + " / " + std::to_string(static_cast<int>(c.status)));
        UseScript(c.result, c.status, {{"vip_time_frequency", "45"}});
        RemoteAbTesting* remote = Wake();
        // The previous round may have left 45 in the shared Preferences. Going back to 60 lets the
        // check below tell whether a pass ran in this round.
        Preferences::Instance().Set_vip_time_frequency(60);
        auto lines = Exchange(remote);
        EXPECT_EQ(lines, Join({kStart, c.lines}));
        // Fetched values count only once activated on success; otherwise an earlier launch's
        // activated values (the script's) stand in.
        bool noPass = c.result == R::Completed && (c.status == S::Pending || c.status == S::Other);
        // Completed with Pending runs no pass and stays at 60, while Cancelled with Pending
        // reaches 45 because the cancelled task already ran the fail-over.
        EXPECT_EQ(Preferences::Instance().vip_time_frequency, noPass ? 60 : 45);
        engine.CloseAllScenes();
    }
}

// A remote 0 for upgrade_time_seconds_profit is ignored and the value stays 30, while the same 0
// for vip_bonus is taken.
TEST_F(RemoteAbTestingTest, RemoteZeroIsKeptOnlyWhereTheSettingSaysSo) {
    UseScript(FetchTaskStatus::Completed, ScriptedFetchStatus::Success,
              {{"upgrade_time_seconds_profit", "0"}, {"vip_bonus", "0"}, {"bonus_vip_average_upg_factor", "2.5"}});
    // Starts from something other than 0, so the 0 found afterwards must have come from the
    // service.
    Preferences::Instance().Set_vip_bonus(2);
    Exchange(Wake());
    EXPECT_EQ(Preferences::Instance().upgrade_time_seconds_profit, 30);
    EXPECT_EQ(Preferences::Instance().vip_bonus, 0);
    EXPECT_EQ(Preferences::Instance().bonus_vip_average_upg_factor, 2.5f);
}

TEST_F(RemoteAbTestingTest, FloatsAreReadInTheCulturesNumberForm) {
    // With a comma as separator, the text "7,5" must be read as 7.5.
    Culture::SetDecimalSeparator(",");
    UseScript(FetchTaskStatus::Completed, ScriptedFetchStatus::Success, {{"offline_per_min_factor", "7,5"}});
    Exchange(Wake());
    EXPECT_EQ(Preferences::Instance().offline_per_min_factor, 7.5f);
}

// The pass follows the settings' own order, not that of the script's map. The map sorts
// bonus_vip_average_upg_factor before rating_display_1, yet the rating is already 75 when the bad
// text stops the pass.
TEST_F(RemoteAbTestingTest, ATextThatIsNoNumberStopsThePassAtItsKey) {
    for (ScriptedFetchStatus status : {ScriptedFetchStatus::Success, ScriptedFetchStatus::Error}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Clears both the instance and the store, or the second round would start with the 75 that
        // the first one wrote and prove nothing.
        Preferences::ResetInstanceForTests();
        store.DeleteAll();
        UseScript(FetchTaskStatus::Completed, status,
                  {{"rating_display_1", "75"}, {"bonus_vip_average_upg_factor", "lots"}, {"vip_time_frequency", "5"}});
        // 61 differs from the default 60 and from the scripted 5, so an untouched value can be
        // recognised.
        Preferences::Instance().Set_vip_time_frequency(61);
        log->Clear();
        auto lines = Exchange(Wake());
        auto& prefs = Preferences::Instance();
        EXPECT_EQ(prefs.rating_display_1, 75) << "settings before the bad key keep their new values";
        EXPECT_EQ(prefs.bonus_vip_average_upg_factor, 3.0f);
        EXPECT_EQ(prefs.vip_time_frequency, 61) << "settings after it keep their old ones";
        EXPECT_TRUE(LoggedStartingWith("RemoteConfig: value \"lots\" of bonus_vip_average_upg_factor is not a number",
                                       LogLevel::Warning));
        // Nothing later in that completion runs.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "GetAllTimeData"), 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fetch failed for unknown reason"), 0);
        // The warning must be the very last line, which shows that the completion ended there.
        EXPECT_EQ(lines.back().rfind("RemoteConfig: value", 0), 0u);
        engine.CloseAllScenes();
    }
}

TEST_F(RemoteAbTestingTest, TheOneTimeStepRunsOnlyBeforeTheFirstGameplayStart) {
    // Marks the one-time step as already done before the exchange starts, so its two log lines
    // must be missing below.
    Preferences::Instance().Set_isOneTimeDataSet(1);
    UseScript(FetchTaskStatus::Completed, ScriptedFetchStatus::Success, {{"vip_time_frequency", "45"}});
    auto lines = Exchange(Wake());
    EXPECT_EQ(
        lines,
        Join({kStart,
              {"Fetch completed successfully!", "Showing RemoteData", "GetAllTimeData",
               "Remote data loaded and ready (last fetch time " + DateTime::MinValue().ToGeneralString() + ")."}}));
    EXPECT_EQ(Preferences::Instance().vip_time_frequency, 45) << "remote values still apply on every launch";
}

TEST_F(RemoteAbTestingTest, DefaultsHandedOverAreTheCurrentLocalValues) {
    Preferences::Instance().Set_vip_time_frequency(77);
    Preferences::Instance().Set_offline_max_limit_hours(2.25f);
    LocalRemoteConfig& connected = Connect();
    // No fetch is needed here: the service answers GetValue from the defaults as soon as they are
    // handed over.
    Wake()->AddDefaultValues();
    EXPECT_EQ(connected.GetValue("vip_time_frequency"), "77");
    EXPECT_EQ(connected.GetValue("offline_max_limit_hours"), "2.25");
    EXPECT_EQ(connected.GetValue("isOneTimeDataSet"), "") << "local settings are never handed over";
}

TEST_F(RemoteAbTestingTest, AResultFromAnotherThreadReachesThePreferencesOnlyOnTheMainThread) {
    // The runner only stores the fetch work, which lets the test choose when and on which thread
    // it runs.
    std::vector<std::function<void()>> tasks;
    LocalRemoteConfigOptions options;
    options.script = RemoteConfigScript{
        FetchTaskStatus::Completed, ScriptedFetchStatus::Success, {{"vip_time_frequency", "12"}}, 0.0};
    options.runner = [&](std::function<void()> task) { tasks.push_back(std::move(task)); };
    Connect(options);
    RemoteAbTesting* remote = Wake();

    std::thread worker([&] { remote->InitializeRemoteConfig(); });
    worker.join();
    ASSERT_EQ(tasks.size(), 1u);
    // The fetch finishes on a thread of its own. Joining it before the checks rules out a race and
    // shows that the result waits for a frame even when the work is done.
    std::thread fetch(tasks.front());
    fetch.join();
    EXPECT_EQ(Preferences::Instance().vip_time_frequency, 60);
    EXPECT_FALSE(Logged("Fetch completed successfully!"));
    Frames(1);
    EXPECT_EQ(Preferences::Instance().vip_time_frequency, 12);
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
}

TEST_F(RemoteAbTestingTest, AResultArrivingAfterTheComponentWentIsDropped) {
    std::vector<std::function<void()>> tasks;
    LocalRemoteConfigOptions options;
    options.runner = [&](std::function<void()> task) { tasks.push_back(std::move(task)); };
    Connect(options);
    RemoteAbTesting* remote = Wake();
    remote->InitializeRemoteConfig();
    engine.DestroyImmediate(remote->gameObject);
    // The fetch ends only now, after its component was destroyed.
    tasks.front()();
    // Gives a queued result the chance to be delivered; without this frame the missing log line
    // would prove nothing.
    Frames(1);
    EXPECT_FALSE(Logged("Fetch completed successfully!"));
}

TEST_F(RemoteAbTestingTest, OneInstanceOutlivesScenesAndASecondRemovesItself) {
    AddScene("A",
             R"([{"name": "Remote", "components": [{"type": "RemoteAbTesting", "fields": {"isDebugBuild": true}}]}])");
    AddScene("B", R"([{"name": "Other"}])");
    Load("A");
    RemoteAbTesting* first = RemoteAbTesting::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isDebugBuild);
    Load("B");
    // Scene A brings a second component while the first is still alive; the frame below lets the
    // removal take effect.
    Load("A");
    Frames(1);
    EXPECT_EQ(RemoteAbTesting::Instance, first);
    EXPECT_EQ(engine.FindObjectsOfType<RemoteAbTesting>().size(), 1u);
}

}  // namespace
}  // namespace strata::test
