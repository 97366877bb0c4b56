#pragma once
// The publisher's start-up path: where the device's region asks for consent and none was
// given, it opens the slider dialog and loads the start-up scene once consent is granted;
// elsewhere it loads that scene at once.
#include "engine/core/Component.h"
#include "game/consent/SDKBundleProtocol.h"

namespace strata {

class GDPRIntegration : public Component, public SDKBundleProtocol {
public:
    static constexpr const char* kNextScene = "singletonScene";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool ShouldAskConsent();
    void GDPRPopupAccepted() override;

    static void Reflect();

private:
    void LoadNextScene();
    bool _nextSceneRequested = false;
};

}  // namespace strata
