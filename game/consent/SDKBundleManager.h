#pragma once
// The publisher's bundle of services, as far as consent goes: it holds the consent state, opens
// the slider dialog when the start-up path asks, and tells that path once consent is granted.
// It outlives scene changes; a second one removes its own object.
#include <memory>

#include "engine/core/Component.h"
#include "game/consent/GDPRHandler.h"
#include "game/consent/GDPRManager.h"

namespace strata {

class SDKBundleProtocol;

class SDKBundleManager : public Component, public GDPRHandler {
public:
    inline static SDKBundleManager* Instance = nullptr;
    static constexpr const char* kSliderDialog = "GDPR/GDPRCanvas";
    static constexpr int kFrontSortingOrder = 1000;

    // Set in the scene: the dialog may be shown.
    bool GDPR = true;
    std::unique_ptr<GDPRManager> gdprManager;
    // The start-up path waiting for consent; cleared when it goes.
    SDKBundleProtocol* protocol = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the slider dialog, whose validation grants consent. False when it could not be opened.
    bool ShowGDPR();
    void GrantGDPRConsent() override;

    static void Reflect();
};

}  // namespace strata
