/*
 * Carries a granted consent from the slider dialog to the start-up path. ShowGDPR opens the dialog
 * and hooks its click action to GDPRManager::GrantConsent; that tells its handler, this object,
 * whose GrantGDPRConsent calls the registered protocol. Awake must have run first, as it sets
 * Instance and makes the consent state that the hook needs.
 */
#include "game/consent/SDKBundleManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "game/consent/GDPRController.h"
#include "game/consent/SDKBundleProtocol.h"
#include "services/ServiceHub.h"

namespace strata {

void SDKBundleManager::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
    // Made only by the surviving instance: a duplicate has returned above and keeps a null
    // gdprManager.
    gdprManager = std::make_unique<GDPRManager>();
    gdprManager->SetHandler(this);
}

void SDKBundleManager::Start() {
    // A duplicate has no gdprManager to read below.
    if (Instance != this) return;
    DeviceService* device = ServiceHub::Current().device;
    Debug::Log("Device region " + (device ? device->RegionCode() : std::string("unknown")));
    GDPRState state = gdprManager->userState;
    if (state == GDPRState::CONSENTED || state == GDPRState::NOTCONCERNED || !GDPR)
        Debug::Log("Murel GDPR Concent called");
}

void SDKBundleManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    // A dialog still open must not grant consent to a manager that has gone.
    GDPRController::SetClickCallback(nullptr);
}

bool SDKBundleManager::ShowGDPR() {
    GameObject* dialog = Resources::Instantiate(kSliderDialog);
    if (!dialog) return false;
    // Looks the manager up through Instance at the click instead of capturing this, so a click
    // after the manager has gone does nothing.
    GDPRController::SetClickCallback([] {
        if (Instance && Instance->gdprManager) Instance->gdprManager->GrantConsent();
    });
    if (Canvas* canvas = dialog->GetComponent<Canvas>()) canvas->sortingOrder = kFrontSortingOrder;
    return true;
}

void SDKBundleManager::GrantGDPRConsent() {
    Debug::Log("Murel GDPR Concent called");
    // Without a protocol no start-up path is registered, so there is nobody to tell.
    if (protocol) protocol->GDPRPopupAccepted();
}

void SDKBundleManager::Reflect() {
    Registrar<SDKBundleManager>("SDKBundleManager")
        .Field("GDPR", &SDKBundleManager::GDPR)
        .Property<GDPRState>(
            "userState",
            [](const SDKBundleManager& m) { return m.gdprManager ? m.gdprManager->userState : GDPRState::UNKNOWN; })
        .Property<bool>("protocol", [](const SDKBundleManager& m) { return m.protocol != nullptr; })
        .Operation("ShowGDPR", &SDKBundleManager::ShowGDPR)
        .Operation("GrantGDPRConsent", &SDKBundleManager::GrantGDPRConsent);
}

}  // namespace strata
