/*
 * Settles the consent state once, at construction, where a stored agreement wins over the device's
 * region.
 */
#include "game/consent/GDPRManager.h"

#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"
#include "game/consent/ConsentRegions.h"
#include "game/consent/GDPRHandler.h"
#include "services/ServiceHub.h"

namespace strata {

GDPRManager::GDPRManager() {
    if (Prefs::GetInt(kAgreementKey, 0) == 1) {
        userState = GDPRState::CONSENTED;
        return;
    }
    if (DeviceService* device = ServiceHub::Current().device)
        userState = ConsentRegions::Contains(device->RegionCode()) ? GDPRState::NONCONSENTED : GDPRState::NOTCONCERNED;
}

void GDPRManager::GrantConsent() {
    Debug::Log("Murel GrantConsent");
    Prefs::SetInt(kAgreementKey, 1);
    Prefs::Save();
    userState = GDPRState::CONSENTED;
    // The handler goes last because its call leads on to the next scene; store and state already
    // say consented by then.
    if (_handler) _handler->GrantGDPRConsent();
}

}  // namespace strata
