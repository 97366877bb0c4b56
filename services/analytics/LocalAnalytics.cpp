/*
 * Forwards events to the log and turns readiness checks into delayed answers. CheckReadiness parks
 * a callback with a frame count, Update counts it down, and Answer passes the result on through
 * the runner or directly.
 */
#include "services/analytics/LocalAnalytics.h"

#include "engine/log/Debug.h"

namespace strata {

// A null log is replaced by a private one without a writer, so _log can be used unchecked.
LocalAnalytics::LocalAnalytics(AnalyticsChannel channel, std::shared_ptr<AnalyticsLog> log,
                               LocalAnalyticsOptions options)
    : _channel(channel), _log(log ? std::move(log) : std::make_shared<AnalyticsLog>()), _options(std::move(options)) {
    if (_options.answerFrames < 0) _options.answerFrames = 0;
}

void LocalAnalytics::Start() {
    _initialized.store(true);
    if (_debug.load()) Debug::Log(std::string("Analytics (") + AnalyticsChannelName(_channel) + "): started");
}

void LocalAnalytics::CheckReadiness(ReadinessCallback answer) {
    if (!answer || !_options.ready) return;
    if (_options.answerFrames == 0) {
        Answer(std::move(answer));
        return;
    }
    std::lock_guard lock(_mutex);
    _pending.push_back(Pending{_options.answerFrames, std::move(answer)});
}

void LocalAnalytics::Update() {
    std::vector<ReadinessCallback> due;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _pending.begin(); it != _pending.end();) {
            // With answerFrames 2, the first Update leaves 1 and the second reaches 0, which makes
            // the answer due.
            if (--it->framesLeft <= 0) {
                due.push_back(std::move(it->answer));
                it = _pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Called after the lock is released, so a callback may ask CheckReadiness again without
    // deadlocking.
    for (auto& answer : due) Answer(std::move(answer));
}

void LocalAnalytics::Answer(ReadinessCallback answer) {
    AnalyticsStatus status = _options.answer;
    // Set before the callback runs, so it already sees IsInitialized() true. Other statuses leave
    // the flag as it was.
    if (status == AnalyticsStatus::Available) _initialized.store(true);
    auto task = [answer = std::move(answer), status] { answer(status); };
    if (_options.runner) _options.runner(std::move(task));
    else task();
}

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    _log->Record(_channel, name, params);
    if (_debug.load()) Debug::Log(std::string("Analytics (") + AnalyticsChannelName(_channel) + "): " + name);
}

}  // namespace strata
