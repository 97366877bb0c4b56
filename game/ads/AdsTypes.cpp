/*
 * Calls each component's static Reflect in turn, so another component needs its own line here.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticEvents.h"
#include "game/ads/AttributionIntegration.h"

namespace strata {

void RegisterAdsTypes() {
    AdsManager::Reflect();
    AnalyticEvents::Reflect();
    AttributionIntegration::Reflect();
}

}  // namespace strata
