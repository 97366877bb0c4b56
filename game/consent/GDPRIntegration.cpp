/*
 * Decides at start-up whether the player must answer the consent dialog before the next scene
 * loads. Start registers this component with the bundle manager, then either loads the scene at
 * once or opens the dialog and waits; the bundle manager's call to GDPRPopupAccepted stores the
 * answer and resumes loading. Each of these routes ends in LoadNextScene, whose flag lets a single
 * request through.
 */
#include "game/consent/GDPRIntegration.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "game/consent/ConsentRegions.h"
#include "game/consent/SDKBundleManager.h"
#include "game/economy/Preferences.h"
#include "services/ServiceHub.h"

namespace strata {

void GDPRIntegration::Awake() { Debug::Log("Setting SDKBundleManager.Instance.protocol"); }

void GDPRIntegration::Start() {
    SDKBundleManager* bundle = SDKBundleManager::Instance;
    // Set before ShowGDPR below, since a granted consent comes back through this pointer.
    if (bundle) bundle->protocol = this;
    if (!ShouldAskConsent()) {
        Debug::Log("Loading next scene");
        LoadNextScene();
        return;
    }
    Debug::Log("its a gdpr zone");
    if (!bundle || !bundle->ShowGDPR()) {
        // Without the dialog nobody can answer: start-up goes on, and no consent is recorded.
        Debug::LogError("Consent: the consent dialog could not be opened; the game goes on without consent");
        LoadNextScene();
    }
}

void GDPRIntegration::OnDestroy() {
    // Another component may have registered since; its registration must stay.
    if (SDKBundleManager::Instance && SDKBundleManager::Instance->protocol == this)
        SDKBundleManager::Instance->protocol = nullptr;
}

bool GDPRIntegration::ShouldAskConsent() {
    // A stored acceptance settles the question before the region is looked up.
    if (Preferences::Instance().gdpr_accepted == 1) return false;
    DeviceService* device = ServiceHub::Current().device;
    std::string region = device ? device->RegionCode() : std::string();
    int index = ConsentRegions::IndexOf(region);
    Debug::Log("isoRegion " + region);
    Debug::Log("array " + std::to_string(index));
    // Position 0 is a match too; -1 means the code is not listed.
    return index >= 0;
}

void GDPRIntegration::GDPRPopupAccepted() {
    Debug::Log("GDPR popup Accepted");
    Preferences& prefs = Preferences::Instance();
    prefs.Set_gdpr_accepted(1);
    prefs.Save();
    LoadNextScene();
}

void GDPRIntegration::LoadNextScene() {
    if (_nextSceneRequested) return;
    _nextSceneRequested = true;
    Engine::Current().LoadSceneAsync(kNextScene);
}

void GDPRIntegration::Reflect() {
    Registrar<GDPRIntegration>("GDPRIntegration")
        .Operation("ShouldAskConsent", &GDPRIntegration::ShouldAskConsent)
        .Operation("GDPRPopupAccepted", &GDPRIntegration::GDPRPopupAccepted);
}

}  // namespace strata
