#pragma once
// The ad service that needs no account and no network: the game's own "house ads". A load
// answers after a set latency, filled or not; a shown ad is a full-screen card with a countdown
// and a close control, drawn by the client from Screen(). A rewarded video pays only when it has
// run to its end before it is closed. Tests and the automation driver steer it with the script
// operations (fill, failures, Finish).
//
// Time is the game's real time, handed in frame by frame through Update(), so the latency holds
// while the game's time scale is 0 and tests drive it by hand. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ads/AdService.h"

namespace strata {

struct HouseAdsOptions {
    bool fill = true;
    double loadSeconds = 0.5;   // from a load to its answer
    double startSeconds = 0.0;  // from Initialize to the started event
    ConsentDialogState consent = ConsentDialogState::DoesNotApply;
    double rewardedSeconds = 15.0;     // the length of the house video
    double interstitialSeconds = 5.0;  // until the interstitial's close control appears
};

// What the renderer draws while an ad covers the screen.
struct AdScreenState {
    bool showing = false;
    AdKind kind = AdKind::Interstitial;
    double secondsLeft = 0.0;
    bool canClose = false;
    // A rewarded video has run to its end: closing it now pays.
    bool rewardEarned = false;
};

struct BannerState {
    bool created = false;
    bool loaded = false;
    bool visible = false;
    BannerPosition position = BannerPosition::BottomCenter;
    Color background = Color::Black();
};

// What the game told the service about consent; empty until it says.
struct AdConsentFlags {
    std::optional<bool> hasUserConsent;
    std::optional<bool> isAgeRestrictedUser;
    std::optional<bool> doNotSell;
};

class HouseAds final : public AdService {
public:
    explicit HouseAds(HouseAdsOptions options = {});

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return _started; }
    void SetHasUserConsent(bool consented) override { _consent.hasUserConsent = consented; }
    void SetIsAgeRestrictedUser(bool restricted) override { _consent.isAgeRestrictedUser = restricted; }
    void SetDoNotSell(bool doNotSell) override { _consent.doNotSell = doNotSell; }
    void Load(AdKind kind, const std::string& unitId) override;
    bool IsReady(AdKind kind, const std::string& unitId) const override;
    void Show(AdKind kind, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    // The frame step: moves starts, loads and the card's countdown on by realDelta seconds,
    // then raises every event due, in the order they came about.
    void Update(double realDelta);

    AdStatus Status(AdKind kind) const;
    int ShownCount(AdKind kind) const;
    AdScreenState Screen() const;
    const BannerState& Banner() const { return _banner; }
    const AdConsentFlags& consentFlags() const { return _consent; }
    bool hasSdkKey() const { return _hasKey; }
    const HouseAdsOptions& options() const { return _options; }

    // Script operations. Fill and failures are settled when a load answers, so they also
    // apply to a load already under way.
    void SetFill(bool fill) { _options.fill = fill; }
    void FailNextLoad(AdKind kind, int code);
    void FailNextShow(AdKind kind, int code);
    // Ends the ad on screen as the driver's `ads finish` does: a rewarded video pays when
    // `reward` is true, then the ad closes. False when no ad is on screen.
    bool Finish(bool reward);
    // The card's close control: refused (false) while it cannot be closed yet. A rewarded video
    // closed before its end pays nothing.
    bool Close();
    // The player taps the card.
    bool Click();

    // {"rewarded": status, "interstitial": status, "shown": {"rewarded": n, "interstitial": n}}
    nlohmann::json StatusReport() const;

private:
    struct Slot {
        AdStatus status = AdStatus::None;
        std::string unitId;
        double loadLeft = 0.0;
        bool loadAfterShow = false;
        std::optional<int> failNextLoad;
        std::optional<int> failNextShow;
        int shown = 0;
    };
    struct OnScreen {
        AdKind kind = AdKind::Interstitial;
        std::string unitId;
        double secondsLeft = 0.0;
    };

    Slot& SlotOf(AdKind kind) { return kind == AdKind::Rewarded ? _rewarded : _interstitial; }
    const Slot& SlotOf(AdKind kind) const { return kind == AdKind::Rewarded ? _rewarded : _interstitial; }
    void StartLoad(Slot& slot, const std::string& unitId);
    void AnswerLoad(AdKind kind);
    void EndShow(bool pay);
    void Queue(std::function<void()> event) { _pending.push_back(std::move(event)); }

    HouseAdsOptions _options;
    bool _hasKey = false;
    bool _starting = false;
    bool _started = false;
    double _startLeft = 0.0;
    AdConsentFlags _consent;
    Slot _interstitial;
    Slot _rewarded;
    std::optional<OnScreen> _screen;
    BannerState _banner;
    std::string _bannerUnit;
    std::vector<std::function<void()>> _pending;
};

}  // namespace strata
