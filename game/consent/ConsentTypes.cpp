/*
 * Runs the static Reflect functions of four consent classes from one place, so a caller need not
 * know the classes.
 */
#include "game/consent/ConsentTypes.h"

#include "game/consent/GDPRController.h"
#include "game/consent/GDPRIntegration.h"
#include "game/consent/MurelGDPRSmart.h"
#include "game/consent/SDKBundleManager.h"

namespace strata {

void RegisterConsentTypes() {
    MurelGDPRSmart::Reflect();
    GDPRController::Reflect();
    SDKBundleManager::Reflect();
    GDPRIntegration::Reflect();
}

}  // namespace strata
