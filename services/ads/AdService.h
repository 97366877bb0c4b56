#pragma once
// Ad mediation: the service that fills the game's interstitials and rewarded videos. The game
// sets the account key, starts the service, tells it the player's consent, then loads and shows
// ads by unit id and follows what happens through the events below.
//
// Every event is raised on the main thread, during the service's frame step, never from inside
// the call that caused it: a handler may call back into the service freely.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "services/ads/AdSignal.h"

namespace strata {

enum class AdKind { Interstitial, Rewarded };

// What the service found out about the player's region when it started.
enum class ConsentDialogState { Applies, DoesNotApply, Unknown };

// "none": nothing loaded; "loading": a load is under way; "ready": an ad can be shown;
// "showing": the ad covers the screen.
enum class AdStatus { None, Loading, Ready, Showing };

enum class BannerPosition { TopCenter, BottomCenter };

const char* AdKindName(AdKind kind);  // "interstitial", "rewarded"
std::optional<AdKind> AdKindFromName(std::string_view name);
const char* ConsentDialogStateName(ConsentDialogState state);  // "applies", "does_not_apply", "unknown"
std::optional<ConsentDialogState> ConsentDialogStateFromName(std::string_view name);
const char* AdStatusName(AdStatus status);  // "none", "loading", "ready", "showing"

// Error codes the service reports with failed loads and shows. Codes a script asks for are
// passed through as given.
namespace AdError {
inline constexpr int NoFill = 204;           // the load found no ad to serve
inline constexpr int NotInitialized = -100;  // a load before the service started
inline constexpr int NotReady = -101;        // a show with no ad of that unit ready
inline constexpr int AlreadyShowing = -102;  // a show while another ad covers the screen
}  // namespace AdError

struct AdSdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The events of one ad kind. Interstitials raise neither `clicked` nor `rewardReceived`.
struct AdUnitEvents {
    AdSignal<const std::string& /*unitId*/> loaded;
    AdSignal<const std::string& /*unitId*/, int /*errorCode*/> loadFailed;
    AdSignal<const std::string& /*unitId*/, int /*errorCode*/> displayFailed;
    AdSignal<const std::string& /*unitId*/> displayed;
    AdSignal<const std::string& /*unitId*/> clicked;
    AdSignal<const std::string& /*unitId*/> hidden;
    AdSignal<const std::string& /*unitId*/, const AdReward&> rewardReceived;
};

struct AdServiceEvents {
    AdSignal<const AdSdkConfiguration&> initialized;
    AdUnitEvents interstitial;
    AdUnitEvents rewarded;
    AdSignal<const std::string& /*unitId*/> bannerLoaded;

    AdUnitEvents& Of(AdKind kind) { return kind == AdKind::Rewarded ? rewarded : interstitial; }
};

class AdService {
public:
    virtual ~AdService() = default;

    // The account key; kept by the service, never logged.
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the service; `events().initialized` follows once it has started.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // What the player agreed to, passed on to the ad partners.
    virtual void SetHasUserConsent(bool consented) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void Load(AdKind kind, const std::string& unitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& unitId) const = 0;
    virtual void Show(AdKind kind, const std::string& unitId) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    AdServiceEvents& events() { return _events; }

protected:
    AdServiceEvents _events;
};

}  // namespace strata
