#pragma once
// Registers the outside-service components: the ad manager, the analytics events and attribution.
namespace strata {
void RegisterAdsTypes();
}
