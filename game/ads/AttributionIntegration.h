#pragma once
// Tells the install-attribution service about this install: it connects 15 seconds of game time
// after start and again whenever the game comes back from the background, opting the user in
// first once consent is recorded. It lives in the first scene and outlives scene changes.
// The account key comes from the run's config and is never logged.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace strata {

class AttributionHandle;

class AttributionIntegration : public Component {
public:
    inline static AttributionIntegration* _instance = nullptr;
    static AttributionIntegration* Instance() { return _instance; }

    static constexpr float kConnectDelaySeconds = 15.0f;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void ConnectAttribution();
    void GrantGdpr();
    // An empty value sends the event by name alone.
    void SendEvent(const std::string& eventName, const std::string& value);

    static void Reflect();

private:
    std::shared_ptr<AttributionHandle> HandleForKey() const;

    std::string apiKey;
    std::shared_ptr<AttributionHandle> instance;
};

}  // namespace strata
