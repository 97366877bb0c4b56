/*
 * Opens the configured address on the device, checking for a device first and then for a non-empty
 * address; either check failing logs a warning and returns false.
 */
#include "game/consent/PrivacyPage.h"

#include "engine/log/Debug.h"
#include "services/ServiceConfig.h"
#include "services/ServiceHub.h"

namespace strata {

bool PrivacyPage::Open() {
    const ServiceHub& hub = ServiceHub::Current();
    DeviceService* device = hub.device;
    if (!device) {
        Debug::LogWarning("Consent: no device to open the privacy page on");
        return false;
    }
    if (!hub.config || hub.config->privacyUrl.empty()) {
        Debug::LogWarning("Consent: no privacy page is configured");
        return false;
    }
    return device->OpenUrl(hub.config->privacyUrl);
}

}  // namespace strata
