/*
 * Checks the local analytics services: what they record and when they say they are ready.
 * LocalAnalytics objects for different channels write into one shared AnalyticsLog, which numbers
 * events, keeps them in memory and passes each on as a JSON line to a writer, here one that only
 * collects lines. Readiness is asked with CheckReadiness and counted down by Update; the answer
 * may come on another thread and then goes through MainThreadQueue. The last test covers the crash
 * reporter, whose lines also go to the log.
 */
#include "services/analytics/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/log/Debug.h"
#include "engine/log/MainThreadQueue.h"
#include "services/analytics/LocalCrashReporter.h"

namespace strata {
namespace {

// Stands where a file writer would. With failing set, WriteLine returns false and keeps nothing,
// which is how the record learns that a write failed.
class MemoryLines final : public JsonLineWriter {
public:
    bool WriteLine(std::string_view line) override {
        if (failing) return false;
        lines.emplace_back(line);
        return true;
    }
    std::vector<std::string> lines;
    bool failing = false;
};

class LocalAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::AddSink(_log); }
    void TearDown() override {
        Debug::RemoveSink(_log);
        // A task left in the queue may hold references to locals of the finished test, so it is
        // dropped before a later test could drain it.
        MainThreadQueue::Clear();
    }
    // Counts instead of answering yes or no, so a test can tell one warning from a repeated one.
    int Warnings(const std::string& part) const {
        int n = 0;
        for (const auto& line : _log->Since(0))
            if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
    std::shared_ptr<MemoryLines> lines = std::make_shared<MemoryLines>();
    // Must stay below lines: members are initialised in the order of declaration, and the record
    // is built from it.
    std::shared_ptr<AnalyticsLog> record = std::make_shared<AnalyticsLog>(lines);
};

TEST_F(LocalAnalyticsTest, ThreeServicesShareOneNumberedRecordWrittenOneLineEach) {
    LocalAnalytics appEvents(AnalyticsChannel::AppEvents, record);
    LocalAnalytics analytics(AnalyticsChannel::Analytics, record);
    LocalAnalytics engine(AnalyticsChannel::Engine, record);
    appEvents.LogEvent("upgrade_pressed ", {{"placement", "hire_upgrade_6"}});
    analytics.LogEvent("level_achieved", {{"level", std::int64_t{10}}});
    engine.LogEvent("app_launch");

    ASSERT_EQ(lines->lines.size(), 3u);
    EXPECT_EQ(lines->lines[0],
              R"({"i":0,"service":"app_events","name":"upgrade_pressed ","params":{"placement":"hire_upgrade_6"}})");
    EXPECT_EQ(lines->lines[1], R"({"i":1,"service":"analytics","name":"level_achieved","params":{"level":10}})");
    EXPECT_EQ(lines->lines[2], R"({"i":2,"service":"engine","name":"app_launch","params":{}})");

    // Report starts at the given number, inclusive: from 1 come events 1 and 2. The next field, 3,
    // is where a reader goes on, and asking from there gives nothing until another event is
    // logged.
    nlohmann::json report = record->Report(1);
    EXPECT_EQ(report["next"], 3);
    ASSERT_EQ(report["events"].size(), 2u);
    EXPECT_EQ(
        report["events"][0],
        (nlohmann::json{{"i", 1}, {"service", "analytics"}, {"name", "level_achieved"}, {"params", {{"level", 10}}}}));
    EXPECT_TRUE(record->Report(3)["events"].empty());
}

TEST_F(LocalAnalyticsTest, ANameWithABrokenByteStillMakesOneLine) {
    LocalAnalytics engine(AnalyticsChannel::Engine, record);
    // Neither byte can occur in UTF-8, and nlohmann::json by default throws when it writes out
    // such text, so the record has to deal with it before a line can be made.
    engine.LogEvent(std::string("bonus_\xff"), {{"placement", std::string("x\xfe")}});
    ASSERT_EQ(lines->lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(lines->lines[0]));
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsStayInMemory) {
    LocalAnalytics engine(AnalyticsChannel::Engine, record);
    lines->failing = true;
    engine.LogEvent("a");
    engine.LogEvent("b");
    EXPECT_EQ(Warnings("could not write"), 1);
    // A failed write loses the line but not the event; both stay readable through the record.
    EXPECT_EQ(record->Since(0).size(), 2u);
}

TEST_F(LocalAnalyticsTest, ReadinessAnswersAfterTheSetNumberOfFrames) {
    struct Case {
        int frames;
        int answeredAfterUpdates;
    };
    // Zero frames answers inside CheckReadiness, so the loop does not run; 5 takes five updates.
    // The limit of 10 ends the loop if no answer comes.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        LocalAnalytics analytics(AnalyticsChannel::Analytics, record, {.ready = true, .answerFrames = c.frames});
        std::optional<AnalyticsStatus> answer;
        int updates = 0;
        analytics.CheckReadiness([&](AnalyticsStatus s) { answer = s; });
        while (!answer && updates < 10) {
            analytics.Update();
            ++updates;
        }
        EXPECT_EQ(updates, c.answeredAfterUpdates) << c.frames;
        EXPECT_EQ(answer, AnalyticsStatus::Available);
        EXPECT_TRUE(analytics.IsInitialized());
    }
}

TEST_F(LocalAnalyticsTest, NotReadyNeverAnswersAndAFailureIsAnsweredAsSuch) {
    // With ready false the callback stays uncalled, so a caller cannot count on an answer.
    LocalAnalytics never(AnalyticsChannel::Analytics, record, {.ready = false});
    bool answered = false;
    never.CheckReadiness([&](AnalyticsStatus) { answered = true; });
    for (int i = 0; i < 1000; ++i) never.Update();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(never.IsInitialized());

    LocalAnalytics failing(AnalyticsChannel::Analytics, record,
                           {.answerFrames = 1, .answer = AnalyticsStatus::Missing});
    std::optional<AnalyticsStatus> answer;
    failing.CheckReadiness([&](AnalyticsStatus s) { answer = s; });
    failing.Update();
    EXPECT_EQ(answer, AnalyticsStatus::Missing);
    // Being answered is not enough; after Missing the service still counts as uninitialised.
    EXPECT_FALSE(failing.IsInitialized());
}

// The answer arrives on a worker thread, as the real service's does; the game hands it to the
// frame loop and nothing changes on the main thread until the loop drains the queue.
TEST_F(LocalAnalyticsTest, AnAnswerFromAnotherThreadReachesTheGameOnlyThroughTheMainThreadQueue) {
    std::thread worker;
    LocalAnalyticsOptions options;
    options.answerFrames = 2;
    // Runs the answer on a new thread, kept in worker so that the test can join it.
    options.runner = [&worker](std::function<void()> task) { worker = std::thread(std::move(task)); };
    LocalAnalytics analytics(AnalyticsChannel::Analytics, record, options);

    const auto mainThread = std::this_thread::get_id();
    // Atomic because the worker writes it; gameReady needs no such care as it changes only in the
    // posted task.
    std::atomic<bool> answeredElsewhere{false};
    bool gameReady = false;  // game state: touched on the main thread only
    std::thread::id appliedOn;
    analytics.CheckReadiness([&](AnalyticsStatus status) {
        answeredElsewhere = std::this_thread::get_id() != mainThread;
        // The status is copied into the task, since the parameter is gone by the time the queue is
        // drained.
        MainThreadQueue::Post([&, status] {
            gameReady = status == AnalyticsStatus::Available;
            appliedOn = std::this_thread::get_id();
        });
    });
    analytics.Update();
    // One update of two: no thread has been started yet.
    EXPECT_FALSE(worker.joinable());
    analytics.Update();
    ASSERT_TRUE(worker.joinable());
    // After the join the task is surely posted, so gameReady still being false shows that it waits
    // for Drain and not for the worker.
    worker.join();

    EXPECT_TRUE(answeredElsewhere);
    EXPECT_FALSE(gameReady);
    MainThreadQueue::Drain();
    EXPECT_TRUE(gameReady);
    EXPECT_EQ(appliedOn, mainThread);
}

TEST_F(LocalAnalyticsTest, AppEventServiceIsInitialisedOnceStarted) {
    LocalAnalytics appEvents(AnalyticsChannel::AppEvents, record);
    EXPECT_FALSE(appEvents.IsInitialized());
    // This channel needs no readiness check or update; Start alone is enough.
    appEvents.Start();
    EXPECT_TRUE(appEvents.IsInitialized());
}

TEST_F(LocalAnalyticsTest, CrashReportLinesAreKeptAndReachTheLog) {
    LocalCrashReporter crashes;
    crashes.LogLine("Exception occur at RewardedVideoRewardUser DateTime line 276 bad date");
    EXPECT_EQ(crashes.Lines(),
              std::vector<std::string>{"Exception occur at RewardedVideoRewardUser DateTime line 276 bad date"});
    // Exactly one warning: the reporter both keeps the line and passes it to the log once.
    EXPECT_EQ(Warnings("Exception occur at RewardedVideoRewardUser"), 1);
}

}  // namespace
}  // namespace strata
