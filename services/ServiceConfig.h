#pragma once
// The settings of the outside services, from the JSON file given with --config: the region, the
// remote configuration's source, how the house ads behave, the analytics default's answer, and
// the account keys and ad unit ids. Every setting has a default, so no file at all is a valid
// setup; the keys then hold placeholders of the right form, which only the local defaults accept.
//
//   {
//     "region": "DE",
//     "remote_config": {"source": "tuning.json"},
//     "ads": {"fill": true, "load_seconds": 0.5, "start_seconds": 0, "consent": "does_not_apply",
//             "video_seconds": 15, "interstitial_seconds": 5,
//             "service_key": "<86 letters, digits, - or _>", "interstitial_unit_id": "<16 hex>",
//             "rewarded_unit_id": "<16 hex>", "banner_unit_id": ""},
//     "analytics": {"ready": true, "answer_frames": 2},
//     "attribution": {"key": "<32 upper-case letters or digits>"},
//     "privacy_url": "https://..."
//   }
//
// Keys and unit ids are account secrets: nothing here logs them, and Describe() says only
// whether each is set.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/ads/HouseAds.h"

namespace strata {

struct AdAccount {
    std::string serviceKey;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;  // no banner unit: the game shows no banner
};

struct ServiceConfig {
    // Empty: the device's locale decides.
    std::string region;
    // A file path or an http(s) URL; empty: no source, every fetch fails.
    std::string remoteConfigSource;
    HouseAdsOptions ads;
    AdAccount adAccount = PlaceholderAdAccount();
    bool analyticsReady = true;
    int analyticsAnswerFrames = 2;
    std::string attributionKey = PlaceholderAttributionKey();
    std::string privacyUrl = "https://strata.example.org/privacy";

    static AdAccount PlaceholderAdAccount();
    static std::string PlaceholderAttributionKey();

    // The forms the ad service and the attribution service give their keys and ids.
    static bool IsServiceKeyForm(std::string_view key);      // 86 of A-Z a-z 0-9 - _
    static bool IsAdUnitIdForm(std::string_view id);         // 16 of 0-9 a-f
    static bool IsAttributionKeyForm(std::string_view key);  // 32 of A-Z 0-9

    // Reads the file's text; `where` names the file in log lines. nullopt (the file could not be
    // read), text that is not a JSON object, or a setting of the wrong kind gives a log line
    // and the default for what could not be used; unknown settings are named and skipped.
    static ServiceConfig FromText(const std::optional<std::string>& text, std::string_view where);
    static ServiceConfig FromJson(const nlohmann::json& j, std::string_view where);

    // A one-line summary safe for the log.
    std::string Describe() const;
};

}  // namespace strata
