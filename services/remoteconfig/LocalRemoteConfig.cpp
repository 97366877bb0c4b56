/*
 * Fetches key-value pairs from a script or a source, holds them apart until Activate makes them
 * current, and answers reads from the current values, then the defaults. FetchAsync marks the
 * fetch pending and hands RunFetch to the runner. RunFetch reuses a recent success or gets an
 * Outcome from FromScript or FromSource, stores it and then calls back. What changes sits in a
 * shared State behind one mutex, so worker and caller threads can both use it.
 */
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <map>
#include <mutex>

#include "engine/log/Debug.h"

namespace strata {

// The mutex guards what changes after construction. source, fetcher, clock and script are set in
// the constructor, before a task can share the state, and are read without it.
struct LocalRemoteConfig::State {
    mutable std::mutex mutex;
    RemoteDefaults defaults;
    std::map<std::string, RemoteValue> active;
    std::map<std::string, RemoteValue> fetched;
    bool fetchedUnactivated = false;
    RemoteFetchInfo info;
    bool everSucceeded = false;
    bool debugLogging = false;

    // Copied from the options, so a task never reaches back into the service object.
    std::string source;
    std::shared_ptr<RemoteSource> fetcher;
    std::shared_ptr<const IWallClock> clock;
    std::optional<RemoteConfigScript> script;

    DateTime Now() const { return clock ? clock->Now() : DateTime::MinValue(); }
    // Call with the mutex held, since it guards debugLogging.
    void Trace(const std::string& text) const {
        if (debugLogging) Debug::Log("Remote config: " + text);
    }
};

namespace {

// The outcome of one fetch, applied to the state under its lock.
struct Outcome {
    FetchTaskStatus task = FetchTaskStatus::Completed;
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    // No map leaves the fetched values untouched; an empty map is a successful fetch of nothing
    // and replaces them.
    std::optional<std::map<std::string, RemoteValue>> values;
    double throttleSeconds = 0.0;
};

Outcome Failed(FetchTaskStatus task) {
    return Outcome{task, LastFetchStatus::Failure, FetchFailureReason::Error, {}, 0.0};
}

// The task's end and the status are independent: a script with result Cancelled and status Success
// still delivers its values.
Outcome FromScript(const RemoteConfigScript& script) {
    Outcome outcome;
    outcome.task = script.result;
    switch (script.status) {
        case ScriptedFetchStatus::Success:
            outcome.status = LastFetchStatus::Success;
            outcome.reason = FetchFailureReason::None;
            outcome.values.emplace();
            for (const auto& [key, text] : script.values) (*outcome.values)[key] = text;
            break;
        case ScriptedFetchStatus::Throttled:
            outcome.reason = FetchFailureReason::Throttled;
            outcome.throttleSeconds = script.throttleSeconds;
            break;
        case ScriptedFetchStatus::Error: outcome.reason = FetchFailureReason::Error; break;
        case ScriptedFetchStatus::Other: outcome.reason = FetchFailureReason::Other; break;
        case ScriptedFetchStatus::Pending:
            outcome.status = LastFetchStatus::Pending;
            outcome.reason = FetchFailureReason::None;
            break;
    }
    return outcome;
}

Outcome FromSource(const std::string& source, RemoteSource* fetcher) {
    std::string where = LocalRemoteConfig::DescribeSource(source);
    // A missing source ends as Completed and an unreadable one as Faulted, yet both leave the
    // status at Failure, so the task's end alone doesn't tell whether values came.
    if (source.empty() || !fetcher) {
        Debug::Log("Remote config: no source configured, fetch failed");
        return Failed(FetchTaskStatus::Completed);
    }
    auto text = fetcher->Fetch(source);
    if (!text) {
        Debug::LogWarning("Remote config: could not read " + where);
        return Failed(FetchTaskStatus::Faulted);
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Remote config: " + where + " does not hold a JSON object, fetch failed");
        return Failed(FetchTaskStatus::Faulted);
    }
    Outcome outcome{FetchTaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::None,
                    std::map<std::string, RemoteValue>{}, 0.0};
    for (const auto& [key, value] : j.items()) {
        auto remote = RemoteValueFromJson(value);
        // An unusable value costs only its own key: {"a": 1, "b": null} yields a alone, and b
        // reads as its default once this is activated.
        if (remote) (*outcome.values)[key] = std::move(*remote);
        else Debug::LogWarning("Remote config: value of \"" + key + "\" is not a number or a text, skipped");
    }
    return outcome;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigOptions options)
    : _options(std::move(options)), _state(std::make_shared<State>()) {
    _state->source = _options.source;
    _state->fetcher = _options.fetcher;
    _state->clock = _options.clock;
    _state->script = _options.script;
    // FromScript ignores the values under any status but Success, so here they go straight into
    // the active map, readable without a fetch.
    if (_state->script && _state->script->status != ScriptedFetchStatus::Success)
        for (const auto& [key, text] : _state->script->values) _state->active[key] = text;
}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::SetDefaults(const RemoteDefaults& defaults) {
    std::lock_guard lock(_state->mutex);
    _state->defaults = defaults;
    _state->Trace("defaults set for " + std::to_string(defaults.size()) + " keys");
}

void LocalRemoteConfig::FetchAsync(TimeSpan cacheExpiration, FetchCallback onComplete) {
    {
        // This lock must end before the task starts: without a runner, RunFetch locks the same
        // non-recursive mutex on this thread. Setting Pending first also keeps it from overwriting
        // a quick task's result.
        std::lock_guard lock(_state->mutex);
        _state->info.lastFetchStatus = LastFetchStatus::Pending;
        _state->info.failureReason = FetchFailureReason::None;
    }
    auto task = [state = _state, cacheExpiration, onComplete = std::move(onComplete)] {
        RunFetch(state, cacheExpiration, onComplete);
    };
    if (_options.runner) _options.runner(std::move(task));
    else task();
}

void LocalRemoteConfig::RunFetch(const std::shared_ptr<State>& state, TimeSpan cacheExpiration,
                                 const FetchCallback& onComplete) {
    // Taken before the fetch, so the age of the values and the end of a throttle count from its
    // start.
    DateTime now = state->Now();
    std::optional<Outcome> outcome;
    {
        std::lock_guard lock(state->mutex);
        // With an expiration of 3600 s, a success 3599 s old is reused and one exactly 3600 s old
        // is fetched again. Without a clock the age is zero, so any positive expiration reuses the
        // first success.
        if (cacheExpiration > TimeSpan() && state->everSucceeded && now - state->info.fetchTime < cacheExpiration) {
            // Young enough: the values fetched last time stand.
            state->info.lastFetchStatus = LastFetchStatus::Success;
            state->info.failureReason = FetchFailureReason::None;
            state->Trace("fetch served from the cache");
            outcome = Outcome{FetchTaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::None, {}, 0.0};
        }
    }
    if (!outcome) {
        outcome = state->script ? FromScript(*state->script) : FromSource(state->source, state->fetcher.get());
        std::lock_guard lock(state->mutex);
        state->info.lastFetchStatus = outcome->status;
        state->info.failureReason = outcome->reason;
        if (outcome->reason == FetchFailureReason::Throttled)
            state->info.throttledEndTime = now.AddSeconds(outcome->throttleSeconds);
        // A failure leaves earlier fetched values and their time as they were, so they can still
        // be activated or served from the cache.
        if (outcome->values) {
            state->fetched = std::move(*outcome->values);
            state->fetchedUnactivated = true;
            state->info.fetchTime = now;
            state->everSucceeded = true;
        }
        state->Trace(std::string("fetch ") + FetchTaskStatusName(outcome->task) + ", status " +
                     LastFetchStatusName(outcome->status) + ", reason " + FetchFailureReasonName(outcome->reason));
    }
    // Called after the lock is released, so the callback can itself call Activate or GetValue.
    if (onComplete) onComplete(outcome->task);
}

RemoteFetchInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(_state->mutex);
    return _state->info;
}

bool LocalRemoteConfig::Activate() {
    std::lock_guard lock(_state->mutex);
    if (!_state->fetchedUnactivated) return false;
    // The whole map is replaced: a key absent from this fetch falls back to its default even if an
    // earlier one supplied it.
    _state->active = _state->fetched;
    _state->fetchedUnactivated = false;
    _state->Trace("activated " + std::to_string(_state->active.size()) + " values");
    return true;
}

std::string LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(_state->mutex);
    if (auto it = _state->active.find(key); it != _state->active.end()) return RemoteValueText(it->second);
    if (auto it = _state->defaults.find(key); it != _state->defaults.end()) return RemoteValueText(it->second);
    return {};
}

void LocalRemoteConfig::SetDebugLogging(bool enabled) {
    std::lock_guard lock(_state->mutex);
    _state->debugLogging = enabled;
}

std::string LocalRemoteConfig::DescribeSource(const std::string& source) {
    if (source.empty()) return "no source";
    auto scheme = source.find("://");
    if (scheme == std::string::npos) return "file " + source;
    auto hostStart = scheme + 3;
    auto hostEnd = source.find_first_of("/?#", hostStart);
    std::string authority =
        source.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // The last @ ends the credentials, so a password that holds one is cut whole: u:p@q@host:8080
    // leaves host:8080.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    return source.substr(0, hostStart) + authority;
}

}  // namespace strata
