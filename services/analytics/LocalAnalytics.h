#pragma once
// An analytics service that needs no account: every event goes to the shared AnalyticsLog,
// under this service's channel. The readiness check answers after a set number of frames
// (counted by Update(), which the host calls once per frame), or never when told it is not
// ready, as a device without the service's dependencies would behave.
//
// The answer runs through the task runner: the native host runs it on a worker thread, as the
// real service does; without a runner it runs inside Update(), on the caller's thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "services/analytics/AnalyticsLog.h"
#include "services/analytics/AnalyticsService.h"

namespace strata {

using AnalyticsTaskRunner = std::function<void(std::function<void()>)>;

struct LocalAnalyticsOptions {
    // false: the readiness check never answers.
    bool ready = true;
    // The check answers during the answerFrames-th Update after it was asked; 0 answers at once.
    int answerFrames = 2;
    // What the check answers.
    AnalyticsStatus answer = AnalyticsStatus::Available;
    AnalyticsTaskRunner runner;
};

class LocalAnalytics final : public AnalyticsService {
public:
    LocalAnalytics(AnalyticsChannel channel, std::shared_ptr<AnalyticsLog> log, LocalAnalyticsOptions options = {});

    void Start() override;
    bool IsInitialized() const override { return _initialized.load(); }
    void CheckReadiness(ReadinessCallback answer) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params = {}) override;
    void SetDebugLogging(bool enabled) override { _debug.store(enabled); }

    // The frame step: counts frames towards the readiness answers asked for.
    void Update();

    AnalyticsChannel channel() const { return _channel; }
    const std::shared_ptr<AnalyticsLog>& log() const { return _log; }

private:
    struct Pending {
        int framesLeft;
        ReadinessCallback answer;
    };
    void Answer(ReadinessCallback answer);

    AnalyticsChannel _channel;
    std::shared_ptr<AnalyticsLog> _log;
    LocalAnalyticsOptions _options;
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _debug{false};
    std::mutex _mutex;
    std::vector<Pending> _pending;
};

}  // namespace strata
