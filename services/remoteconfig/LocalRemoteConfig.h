#pragma once
// The remote configuration that needs no account: values come from a JSON file or an HTTP(S)
// URL named in the config, through the platform's RemoteSource. No source, or no way to reach
// it, makes every fetch fail, as on a first launch without network, and the defaults stay in
// force. A script replaces the source entirely for tests and the headless driver.
//
// The source holds one JSON object of key -> number, text or boolean.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/WallClock.h"
#include "services/remoteconfig/RemoteConfigScript.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "services/remoteconfig/RemoteSource.h"

namespace strata {

// Runs a fetch task; the native app hands it to a thread, tests run it at once or keep it.
using RemoteTaskRunner = std::function<void(std::function<void()>)>;

struct LocalRemoteConfigOptions {
    // A file path or an http(s) URL; empty means no source.
    std::string source;
    std::shared_ptr<RemoteSource> fetcher;
    // Stamps fetch times and throttles; without one they read as the earliest moment.
    std::shared_ptr<const IWallClock> clock;
    // Where fetch tasks run; empty runs them at once, on the caller's thread.
    RemoteTaskRunner runner;
    std::optional<RemoteConfigScript> script;
};

class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(LocalRemoteConfigOptions options = {});
    ~LocalRemoteConfig() override;

    void SetDefaults(const RemoteDefaults& defaults) override;
    void FetchAsync(TimeSpan cacheExpiration, FetchCallback onComplete) override;
    RemoteFetchInfo Info() const override;
    bool Activate() override;
    std::string GetValue(const std::string& key) const override;
    void SetDebugLogging(bool enabled) override;

    // The source as it may be logged: scheme and host of a URL, never its path, query or
    // credentials, which may carry keys.
    static std::string DescribeSource(const std::string& source);

private:
    struct State;
    static void RunFetch(const std::shared_ptr<State>& state, TimeSpan cacheExpiration,
                         const FetchCallback& onComplete);

    LocalRemoteConfigOptions _options;
    // Shared with fetch tasks, which may outlive this object on a worker thread.
    std::shared_ptr<State> _state;
};

}  // namespace strata
