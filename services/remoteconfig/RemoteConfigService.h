#pragma once
// Remote configuration: tuning values that may differ between groups of players, replaced at
// every launch. The game hands over its local values as defaults, fetches, activates what came,
// and reads values by key as text.
#include <functional>
#include <map>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "services/remoteconfig/RemoteConfigValue.h"

namespace strata {

// How the fetch task itself ended.
enum class FetchTaskStatus { Completed, Cancelled, Faulted };
// What the last fetch achieved.
enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed; None unless the status is Failure.
enum class FetchFailureReason { None, Throttled, Error, Other };

const char* FetchTaskStatusName(FetchTaskStatus status);
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

struct RemoteFetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason failureReason = FetchFailureReason::Error;
    // Until when fetching is blocked, for a throttled fetch.
    DateTime throttledEndTime;
    // When the last successful fetch happened; the earliest moment if none has.
    DateTime fetchTime;
};

using RemoteDefaults = std::map<std::string, RemoteDefaultValue>;
using FetchCallback = std::function<void(FetchTaskStatus)>;

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Values returned for keys that no activated fetch has supplied.
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // Fetches remote values unless a successful fetch is younger than cacheExpiration (zero: always
    // ask). onComplete runs once, later, and possibly on another thread: hop to the main thread
    // before touching game state.
    virtual void FetchAsync(TimeSpan cacheExpiration, FetchCallback onComplete) = 0;
    virtual RemoteFetchInfo Info() const = 0;
    // Makes the last fetched values the current ones; false when nothing new was fetched.
    virtual bool Activate() = 0;
    // The last activated fetched value, else the default, as text in the current culture's
    // number form; empty for a key that has neither.
    virtual std::string GetValue(const std::string& key) const = 0;
    // Debug builds log every step of the exchange.
    virtual void SetDebugLogging(bool enabled) = 0;
};

}  // namespace strata
