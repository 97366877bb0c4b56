#pragma once
// Where game components find the outside services: one process-wide set of pointers that the
// host fills before the first scene loads and empties when the run ends. A member left null
// means the service is absent for this run; components check before they call.
//
//   auto& hub = ServiceHub::Current();
//   if (QualityGovernor* quality = hub.Governor()) quality->DecreaseLevel();
//
// Filled and read on the main thread only; the services themselves say which of their calls
// may come from elsewhere.
#include "services/device/DeviceService.h"

namespace strata {

class AdService;
class AnalyticsService;
class AttributionService;
class CrashReporter;
class QualityGovernor;
class RemoteConfigService;
struct ServiceConfig;

struct ServiceHub {
    AdService* ads = nullptr;
    AnalyticsService* appEvents = nullptr;
    AnalyticsService* analytics = nullptr;
    AnalyticsService* engineAnalytics = nullptr;
    CrashReporter* crashReporter = nullptr;
    AttributionService* attribution = nullptr;
    DeviceService* device = nullptr;
    // The governor the renderer honours; null: the device's.
    QualityGovernor* quality = nullptr;
    RemoteConfigService* remoteConfig = nullptr;
    // The keys, unit ids and links of this run.
    const ServiceConfig* config = nullptr;

    QualityGovernor* Governor() const { return quality ? quality : device ? &device->Quality() : nullptr; }

    static ServiceHub& Current() {
        static ServiceHub hub;
        return hub;
    }
    // Every member back to null, as between runs.
    static void Reset() { Current() = ServiceHub{}; }
};

}  // namespace strata
