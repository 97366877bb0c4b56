#pragma once
// The game's types on a hand-driven engine with the local services in the hub, stepped frame by
// frame as the host steps them: the services report first, then the engine runs its frame.
#include "tests/game/economy/EconomyFixture.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticEvents.h"
#include "game/ads/AttributionIntegration.h"
#include "game/ads/RunEnvironment.h"
#include "services/ServiceConfig.h"
#include "services/ServiceHub.h"
#include "services/ads/HouseAds.h"
#include "services/analytics/AnalyticsLog.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/analytics/LocalCrashReporter.h"
#include "services/attribution/LocalAttribution.h"
#include "services/device/LocalDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace strata::test {

// Ids of the forms the ad account gives, distinct enough to be found in any log line.
inline const char* kInterstitialUnit = "0123456789abcdef";
inline const char* kRewardedUnit = "fedcba9876543210";
inline const char* kAttributionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

class AdsTest : public EconomyTest {
protected:
    explicit AdsTest(HouseAdsOptions adOptions = {}, const LocalAnalyticsOptions& analyticsOptions = {})
        : appEvents(AnalyticsChannel::AppEvents, records, analyticsOptions),
          analytics(AnalyticsChannel::Analytics, records, analyticsOptions),
          engineAnalytics(AnalyticsChannel::Engine, records, analyticsOptions) {
        config.adAccount.interstitialUnitId = kInterstitialUnit;
        config.adAccount.rewardedUnitId = kRewardedUnit;
        config.adAccount.serviceKey = std::string(86, 'k');
        config.attributionKey = kAttributionKey;
        config.privacyUrl = "https://privacy.example.org/strata";
        ServiceHub::Reset();
        ServiceHub& hub = ServiceHub::Current();
        UseAds(adOptions);
        hub.appEvents = &appEvents;
        hub.analytics = &analytics;
        hub.engineAnalytics = &engineAnalytics;
        hub.crashReporter = &crash;
        hub.attribution = attribution.get();
        UseDevice("US");
        hub.config = &config;
        RunEnvironment::isEditor = false;
    }
    ~AdsTest() override {
        // The scenes close while the services still stand, as at the host's quit.
        engine.CloseAllScenes();
        Frames(1);
        ServiceHub::Reset();
        RunEnvironment::isEditor = false;
    }

    // A new ad service in the hub, as a new launch would have.
    void UseAds(HouseAdsOptions options) {
        _ads = std::make_unique<HouseAds>(options);
        ServiceHub::Current().ads = _ads.get();
    }
    HouseAds& ads() { return *_ads; }
    // A device set to that region.
    void UseDevice(const std::string& region) {
        _device = std::make_unique<LocalDevice>(LocalDeviceOptions{.region = region});
        ServiceHub::Current().device = _device.get();
    }
    LocalDevice& device() { return *_device; }

    // One frame as the host runs it.
    void Step(double dt = 1.0 / 30.0) {
        _ads->Update(dt);
        appEvents.Update();
        analytics.Update();
        engineAnalytics.Update();
        engine.Frame(dt);
    }
    void Play(double seconds, double dt = 1.0 / 30.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Step(dt);
    }

    template <class T>
    T* Spawn(const std::string& name) {
        return engine.CreateGameObject(name)->AddComponent<T>();
    }

    // "service name" of every event sent from `from` on, e.g. "analytics level_achieved".
    std::vector<std::string> Sent(std::int64_t from = 0) const {
        std::vector<std::string> out;
        for (const AnalyticsRecord& r : records->Since(from))
            out.push_back(std::string(AnalyticsChannelName(r.channel)) + " " + r.name);
        return out;
    }
    std::vector<AnalyticsRecord> Records(std::int64_t from = 0) const { return records->Since(from); }

    // The log lines from `from` on that are one of `texts`, in order.
    std::vector<std::string> LinesAmong(const std::vector<std::string>& texts, std::int64_t from = 0) const {
        std::vector<std::string> out;
        for (const LogLine& line : log->Since(from))
            if (std::find(texts.begin(), texts.end(), line.text) != texts.end()) out.push_back(line.text);
        return out;
    }

    ServiceConfig config;
    // Before the services that write to it.
    std::shared_ptr<AnalyticsLog> records = std::make_shared<AnalyticsLog>();
    LocalAnalytics appEvents;
    LocalAnalytics analytics;
    LocalAnalytics engineAnalytics;
    LocalCrashReporter crash;
    std::shared_ptr<LocalAttribution> attribution = LocalAttribution::Create();

private:
    std::unique_ptr<HouseAds> _ads;
    std::unique_ptr<LocalDevice> _device;
};

}  // namespace strata::test
