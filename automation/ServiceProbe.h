#pragma once
// What the driver sees and steers of the outside services of the app it drives: the records
// behind `analytics`, `attribution`, `vibrations` and `audio`, and the house ads behind `ads`.
// Records are those of the running launch, or of the last one after a quit. The ad network
// outlives a launch: fill and failures set between launches apply to the next one.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "services/ads/AdService.h"

namespace strata {

class ServiceProbe {
public:
    virtual ~ServiceProbe() = default;

    // {"events": [...], "next": n}
    virtual nlohmann::json AnalyticsReport(std::int64_t since) = 0;
    // {"calls": [...], "next": n}
    virtual nlohmann::json AttributionReport(std::int64_t since) = 0;
    // {"requests": [...], "next": n}
    virtual nlohmann::json VibrationReport(std::int64_t since) = 0;
    // {"volume": v, "paused": b}
    virtual nlohmann::json AudioReport() = 0;
    // {"rewarded": status, "interstitial": status, "shown": {...}}
    virtual nlohmann::json AdStatusReport() = 0;
    // Ends the ad on screen (a rewarded video pays when `reward`); false when none is.
    virtual bool FinishAd(bool reward) = 0;
    virtual void FailNextAd(AdKind kind, bool load, int code) = 0;
    virtual void SetAdFill(bool fill) = 0;
};

}  // namespace strata
