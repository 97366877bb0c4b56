#include "services/remoteconfig/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <thread>

#include "engine/log/Debug.h"
#include "engine/text/Culture.h"

namespace strata {
namespace {

// Serves texts by location and counts the reads.
class FakeSource final : public RemoteSource {
public:
    std::optional<std::string> Fetch(const std::string& location) override {
        ++reads;
        auto it = texts.find(location);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> texts;
    int reads = 0;
};

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::AddSink(_log); }
    void TearDown() override {
        Debug::RemoveSink(_log);
        Culture::SetCurrent(CultureInfo::EnUs());
    }

    LocalRemoteConfigOptions Options(std::string source) {
        LocalRemoteConfigOptions options;
        options.source = std::move(source);
        options.fetcher = _source;
        options.clock = _clock;
        return options;
    }
    // Fetches with expiry zero and gives how the task ended.
    static std::optional<FetchTaskStatus> Fetch(RemoteConfigService& service, TimeSpan expiry = {}) {
        std::optional<FetchTaskStatus> result;
        service.FetchAsync(expiry, [&](FetchTaskStatus status) { result = status; });
        return result;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : _log->Since(0))
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
    std::shared_ptr<FakeSource> _source = std::make_shared<FakeSource>();
    std::shared_ptr<ManualWallClock> _clock =
        std::make_shared<ManualWallClock>(*DateTime::ParseRoundTrip("2026-12-23T03:12:47.0000000+01:00"));
    const RemoteDefaults _defaults = {
        {"vip_bonus", std::int64_t{0}}, {"offline_max_limit_hours", 1.0}, {"bonus_vip_average_upg_factor", 2.5}};
};

TEST_F(LocalRemoteConfigTest, NoSourceFailsLikeAFirstLaunchWithoutNetwork) {
    LocalRemoteConfig service;
    service.SetDefaults(_defaults);
    EXPECT_EQ(Fetch(service), FetchTaskStatus::Completed);
    auto info = service.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.failureReason, FetchFailureReason::Error);
    EXPECT_EQ(info.fetchTime, DateTime::MinValue());
    EXPECT_FALSE(service.Activate());
    EXPECT_EQ(service.GetValue("vip_bonus"), "0");
    EXPECT_EQ(service.GetValue("offline_max_limit_hours"), "1");
    EXPECT_EQ(service.GetValue("bonus_vip_average_upg_factor"), "2.5");
    EXPECT_EQ(service.GetValue("unknown"), "");
}

TEST_F(LocalRemoteConfigTest, FetchedValuesCountOnlyOnceActivated) {
    _source->texts["remote.json"] = R"({"vip_bonus": 3, "bonus_vip_average_upg_factor": "4.5", "new_key": true,
                                        "offline_max_limit_hours": 0.25, "nested": {"a": 1}, "list": [1]})";
    LocalRemoteConfig service(Options("remote.json"));
    service.SetDefaults(_defaults);
    EXPECT_EQ(Fetch(service), FetchTaskStatus::Completed);
    auto info = service.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(info.failureReason, FetchFailureReason::None);
    EXPECT_EQ(info.fetchTime, _clock->Now());
    EXPECT_EQ(service.GetValue("vip_bonus"), "0");

    EXPECT_TRUE(service.Activate());
    EXPECT_FALSE(service.Activate());
    EXPECT_EQ(service.GetValue("vip_bonus"), "3");
    EXPECT_EQ(service.GetValue("bonus_vip_average_upg_factor"), "4.5");
    EXPECT_EQ(service.GetValue("offline_max_limit_hours"), "0.25");
    EXPECT_EQ(service.GetValue("new_key"), "true");
    EXPECT_EQ(service.GetValue("nested"), "");
    EXPECT_TRUE(Logged("\"nested\" is not a number or a text"));

    // A later fetch without the key falls back to the default once activated.
    _source->texts["remote.json"] = R"({"bonus_vip_average_upg_factor": 5})";
    Fetch(service);
    service.Activate();
    EXPECT_EQ(service.GetValue("vip_bonus"), "0");
    EXPECT_EQ(service.GetValue("bonus_vip_average_upg_factor"), "5");
}

TEST_F(LocalRemoteConfigTest, UnreadableOrDamagedSourceFaults) {
    for (const char* text : {"", "{not json", "[1,2]", "42"}) {
        _source->texts["remote.json"] = text;
        LocalRemoteConfig damaged(Options("remote.json"));
        damaged.SetDefaults(_defaults);
        EXPECT_EQ(Fetch(damaged), FetchTaskStatus::Faulted) << text;
        EXPECT_EQ(damaged.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(damaged.Info().failureReason, FetchFailureReason::Error);
        EXPECT_EQ(damaged.GetValue("vip_bonus"), "0");
    }
    LocalRemoteConfig missing(Options("https://user:secret@config.example/strata?key=abc"));
    EXPECT_EQ(Fetch(missing), FetchTaskStatus::Faulted);
    EXPECT_TRUE(Logged("could not read https://config.example"));
    EXPECT_FALSE(Logged("secret"));
    EXPECT_FALSE(Logged("key=abc"));
}

TEST_F(LocalRemoteConfigTest, CompletesWhenTheTaskRunsAndMayRunOnAnotherThread) {
    _source->texts["remote.json"] = R"({"vip_bonus": 3})";
    std::deque<std::function<void()>> tasks;
    auto options = Options("remote.json");
    options.runner = [&](std::function<void()> task) { tasks.push_back(std::move(task)); };
    LocalRemoteConfig service(options);

    std::optional<FetchTaskStatus> result;
    std::thread::id completedOn;
    service.FetchAsync({}, [&](FetchTaskStatus status) {
        result = status;
        completedOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Pending);
    ASSERT_EQ(tasks.size(), 1u);

    std::thread worker(tasks.front());
    auto workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(result, FetchTaskStatus::Completed);
    EXPECT_EQ(completedOn, workerId);
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(LocalRemoteConfigTest, ATaskMayOutliveTheService) {
    std::function<void()> kept;
    auto options = Options("remote.json");
    options.runner = [&](std::function<void()> task) { kept = std::move(task); };
    bool completed = false;
    {
        LocalRemoteConfig service(options);
        service.FetchAsync({}, [&](FetchTaskStatus) { completed = true; });
    }
    kept();
    EXPECT_TRUE(completed);
}

TEST_F(LocalRemoteConfigTest, CacheExpiryZeroAlwaysAsks) {
    _source->texts["remote.json"] = R"({"vip_bonus": 3})";
    LocalRemoteConfig service(Options("remote.json"));
    Fetch(service);
    Fetch(service);
    EXPECT_EQ(_source->reads, 2);

    _clock->Advance(TimeSpan::FromMinutes(10));
    EXPECT_EQ(Fetch(service, TimeSpan::FromHours(1)), FetchTaskStatus::Completed);
    EXPECT_EQ(_source->reads, 2);
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);

    _clock->Advance(TimeSpan::FromHours(1));
    Fetch(service, TimeSpan::FromHours(1));
    EXPECT_EQ(_source->reads, 3);
}

TEST_F(LocalRemoteConfigTest, TextsFollowTheCultureSoItsParserReadsThemBack) {
    Culture::SetDecimalSeparator(",");
    _source->texts["remote.json"] = R"({"offline_max_limit_hours": 0.75})";
    LocalRemoteConfig service(Options("remote.json"));
    service.SetDefaults(_defaults);
    EXPECT_EQ(service.GetValue("bonus_vip_average_upg_factor"), "2,5");
    EXPECT_EQ(Culture::ParseFloat(service.GetValue("bonus_vip_average_upg_factor")), 2.5f);
    Fetch(service);
    service.Activate();
    EXPECT_EQ(service.GetValue("offline_max_limit_hours"), "0,75");
}

TEST_F(LocalRemoteConfigTest, ScriptedOutcomes) {
    struct Case {
        FetchTaskStatus result;
        ScriptedFetchStatus status;
        LastFetchStatus last;
        FetchFailureReason reason;
    } cases[] = {
        {FetchTaskStatus::Completed, ScriptedFetchStatus::Success, LastFetchStatus::Success, FetchFailureReason::None},
        {FetchTaskStatus::Completed, ScriptedFetchStatus::Throttled, LastFetchStatus::Failure,
         FetchFailureReason::Throttled},
        {FetchTaskStatus::Cancelled, ScriptedFetchStatus::Error, LastFetchStatus::Failure, FetchFailureReason::Error},
        {FetchTaskStatus::Faulted, ScriptedFetchStatus::Other, LastFetchStatus::Failure, FetchFailureReason::Other},
        {FetchTaskStatus::Completed, ScriptedFetchStatus::Pending, LastFetchStatus::Pending, FetchFailureReason::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        auto options = Options("remote.json");
        options.script = RemoteConfigScript{c.result, c.status, {{"vip_bonus", "7"}}, 90.0};
        LocalRemoteConfig service(options);
        service.SetDefaults(_defaults);
        EXPECT_EQ(Fetch(service), c.result);
        auto info = service.Info();
        EXPECT_EQ(info.lastFetchStatus, c.last);
        EXPECT_EQ(info.failureReason, c.reason);
        if (c.status == ScriptedFetchStatus::Throttled) {
            EXPECT_EQ(info.throttledEndTime, _clock->Now().AddSeconds(90.0));
        }
        if (c.status == ScriptedFetchStatus::Success) {
            EXPECT_EQ(info.fetchTime, _clock->Now());
            EXPECT_EQ(service.GetValue("vip_bonus"), "0");
            EXPECT_TRUE(service.Activate());
        } else {
            // Values of an earlier launch: current without activation.
            EXPECT_FALSE(service.Activate());
        }
        EXPECT_EQ(service.GetValue("vip_bonus"), "7");
    }
    // A script replaces the source.
    EXPECT_EQ(_source->reads, 0);
}

TEST_F(LocalRemoteConfigTest, DebugLoggingTracesSteps) {
    LocalRemoteConfig service;
    service.SetDefaults(_defaults);
    EXPECT_FALSE(Logged("Remote config: defaults set"));
    service.SetDebugLogging(true);
    service.SetDefaults(_defaults);
    Fetch(service);
    EXPECT_TRUE(Logged("Remote config: defaults set for 3 keys"));
    EXPECT_TRUE(Logged("Remote config: fetch completed, status failure, reason error"));
}

TEST(RemoteSourceDescriptionTest, NeverShowsPathsQueriesOrCredentials) {
    EXPECT_EQ(LocalRemoteConfig::DescribeSource(""), "no source");
    EXPECT_EQ(LocalRemoteConfig::DescribeSource("/home/a/remote.json"), "file /home/a/remote.json");
    EXPECT_EQ(LocalRemoteConfig::DescribeSource("https://cfg.example:8443/v1?token=x"), "https://cfg.example:8443");
    EXPECT_EQ(LocalRemoteConfig::DescribeSource("http://u:p@cfg.example"), "http://cfg.example");
}

}  // namespace
}  // namespace strata
