#pragma once
// Hands the local tuning values to the remote configuration service as its defaults, fetches
// the remote values once per launch and writes them into the preferences. It outlives scene
// changes; a second one removes itself. The analytics component starts the exchange once its
// services report ready, possibly from a worker thread; the fetch result always comes back to
// the main thread before any preference changes.
#include "engine/core/Component.h"
#include "engine/reflect/Codec.h"
#include "services/remoteconfig/RemoteConfigService.h"

#include <memory>

STRATA_ENUM_NAMES(strata::FetchTaskStatus, "Completed", "Cancelled", "Faulted");

namespace strata {

class RemoteAbTesting : public Component {
public:
    inline static RemoteAbTesting* Instance = nullptr;

    // Read by the analytics component, which raises the service's log level in debug builds.
    bool isDebugBuild = false;

    // The service of this run, from the service hub. Where the hub has none, a local service with
    // no source stands in: every fetch fails and the fail-over step keeps the local values.
    static RemoteConfigService& Service();

    void Awake() override;
    void OnDestroy() override;

    void InitializeRemoteConfig();
    void AddDefaultValues();
    void FetchDataAsync();
    void FetchComplete(FetchTaskStatus task);
    // The three steps that apply values answer false when a remote text did not parse: that
    // ends the pass and everything after it in the same completion.
    bool SetAbTestData();
    bool ApplyFailOverValues();
    bool GetAllTimeData();
    void GetDataOneTime();

    static void Reflect();

private:
    // Cleared when the component goes, so a late fetch result finds no dangling owner.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace strata
