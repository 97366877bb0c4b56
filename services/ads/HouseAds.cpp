/*
 * Acts as an ad service without a network, using timers for the start, the loads and the ads
 * themselves. Each ad kind has one slot that goes from none to loading, ready, showing and back,
 * and one screen is shared by both kinds. Load, Show and the closing calls change this state but
 * only queue their events. Update runs the clocks down first and raises the queued events last, so
 * it must be called every frame for anything to progress.
 */
#include "services/ads/HouseAds.h"

#include <cmath>

#include "engine/log/Debug.h"

namespace strata {

namespace {

// Frame times are sums of fractions such as 1/30; a remainder this small counts as run out.
constexpr double kTimeEpsilon = 1e-9;

double Seconds(double value, double fallback, const char* what) {
    if (std::isfinite(value) && value >= 0.0) return value;
    Debug::LogWarning(std::string("House ads: ") + what + " must be a number of seconds, 0 or more; using " +
                      std::to_string(fallback));
    return fallback;
}

}  // namespace

// A bad latency falls back to 0, a bad ad length to the default in HouseAdsOptions. A length of 0
// is accepted and gives an ad that has ended as soon as it is shown.
HouseAds::HouseAds(HouseAdsOptions options) : _options(options) {
    HouseAdsOptions defaults;
    _options.loadSeconds = Seconds(_options.loadSeconds, 0.0, "the load latency");
    _options.startSeconds = Seconds(_options.startSeconds, 0.0, "the start latency");
    _options.rewardedSeconds = Seconds(_options.rewardedSeconds, defaults.rewardedSeconds, "the video length");
    _options.interstitialSeconds =
        Seconds(_options.interstitialSeconds, defaults.interstitialSeconds, "the interstitial length");
}

void HouseAds::SetSdkKey(const std::string& key) {
    // House ads need no account; only whether one was given is kept.
    _hasKey = !key.empty();
}

// Calls after the first do nothing. Even with a start time of 0 the service counts as started only
// from the next Update.
void HouseAds::Initialize() {
    if (_starting || _started) return;
    _starting = true;
    _startLeft = _options.startSeconds;
}

void HouseAds::Load(AdKind kind, const std::string& unitId) {
    Slot& slot = SlotOf(kind);
    if (!_started) {
        // Initialize followed by Load in the same frame ends here: the next Update raises
        // loadFailed with -100 first and initialized after it. Load from the initialized handler
        // or later.
        Queue([this, kind, unitId] { _events.Of(kind).loadFailed.Raise(unitId, AdError::NotInitialized); });
        return;
    }
    switch (slot.status) {
        case AdStatus::Loading: return;  // one request at a time; the one under way answers
        case AdStatus::Showing: slot.loadAfterShow = true; return;
        case AdStatus::Ready:
            // An ad already waiting for this unit is kept and no second loaded event follows. A
            // different unit gives up the waiting ad and starts a new load.
            if (slot.unitId == unitId) return;
            break;
        case AdStatus::None: break;
    }
    StartLoad(slot, unitId);
}

void HouseAds::StartLoad(Slot& slot, const std::string& unitId) {
    slot.status = AdStatus::Loading;
    slot.unitId = unitId;
    slot.loadLeft = _options.loadSeconds;
}

bool HouseAds::IsReady(AdKind kind, const std::string& unitId) const {
    const Slot& slot = SlotOf(kind);
    return slot.status == AdStatus::Ready && slot.unitId == unitId;
}

// The order of the checks decides the code: while an ad is on the screen the answer is
// AlreadyShowing, even if the unit asked for is not ready either. A refused show leaves a load
// under way untouched.
void HouseAds::Show(AdKind kind, const std::string& unitId) {
    Slot& slot = SlotOf(kind);
    auto fail = [this, kind, unitId](int code) {
        Queue([this, kind, unitId, code] { _events.Of(kind).displayFailed.Raise(unitId, code); });
    };
    if (_screen) return fail(AdError::AlreadyShowing);
    if (!IsReady(kind, unitId)) return fail(AdError::NotReady);
    if (slot.failNextShow) {
        // The ad that failed to play is used up, as a real one would be.
        int code = *slot.failNextShow;
        slot.failNextShow.reset();
        slot.status = AdStatus::None;
        return fail(code);
    }
    // The slot and the screen change at once, while displayed waits for the next Update. A second
    // Show in the same frame is therefore already refused.
    slot.status = AdStatus::Showing;
    ++slot.shown;
    _screen =
        OnScreen{kind, unitId, kind == AdKind::Rewarded ? _options.rewardedSeconds : _options.interstitialSeconds};
    Queue([this, kind, unitId] { _events.Of(kind).displayed.Raise(unitId); });
}

void HouseAds::CreateBanner(const std::string& unitId, BannerPosition position) {
    _bannerUnit = unitId;
    // Starts from a fresh state, so nothing set on an earlier banner carries over. From here on,
    // calls that name another unit are ignored.
    _banner = BannerState{};
    _banner.created = true;
    _banner.position = position;
    // A banner without a unit, or with nothing to fill it, never loads.
    if (!unitId.empty() && _options.fill) {
        _banner.loaded = true;
        Queue([this, unitId] { _events.bannerLoaded.Raise(unitId); });
    }
}

void HouseAds::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    if (_banner.created && unitId == _bannerUnit) _banner.background = color;
}

void HouseAds::ShowBanner(const std::string& unitId) {
    if (_banner.created && unitId == _bannerUnit) _banner.visible = true;
}

void HouseAds::HideBanner(const std::string& unitId) {
    if (_banner.created && unitId == _bannerUnit) _banner.visible = false;
}

void HouseAds::Update(double realDelta) {
    // A negative or non-finite step counts as 0. Queued events still go out on such a step.
    double dt = std::isfinite(realDelta) && realDelta > 0.0 ? realDelta : 0.0;
    if (_starting) {
        _startLeft -= dt;
        if (_startLeft <= kTimeEpsilon) {
            _starting = false;
            _started = true;
            AdSdkConfiguration configuration{_options.consent};
            Queue([this, configuration] { _events.initialized.Raise(configuration); });
        }
    }
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        Slot& slot = SlotOf(kind);
        if (slot.status != AdStatus::Loading) continue;
        slot.loadLeft -= dt;
        // With a load time of 0.5 and steps of 1/30 the answer comes on the 15th step; the
        // tolerance keeps a rounding remainder from costing a 16th.
        if (slot.loadLeft <= kTimeEpsilon) AnswerLoad(kind);
    }
    if (_screen) {
        _screen->secondsLeft -= dt;
        // Set to exactly 0 because Screen() tests for 0 without a tolerance. The ad stays up until
        // Finish or Close ends it.
        if (_screen->secondsLeft <= kTimeEpsilon) _screen->secondsLeft = 0.0;
    }

    // Handlers may cause new events; those wait for the next frame step.
    std::vector<std::function<void()>> due;
    // Taken after the clocks have run, so a load answered in this step is also announced in it.
    due.swap(_pending);
    for (auto& event : due) event();
}

void HouseAds::AnswerLoad(AdKind kind) {
    Slot& slot = SlotOf(kind);
    std::string unitId = slot.unitId;
    std::optional<int> code;
    // A failure asked for by FailNextLoad wins over the fill setting and is used up by this one
    // answer.
    if (slot.failNextLoad) {
        code = slot.failNextLoad;
        slot.failNextLoad.reset();
    } else if (!_options.fill) {
        code = AdError::NoFill;
    }
    if (code) {
        slot.status = AdStatus::None;
        Queue([this, kind, unitId, c = *code] { _events.Of(kind).loadFailed.Raise(unitId, c); });
    } else {
        slot.status = AdStatus::Ready;
        Queue([this, kind, unitId] { _events.Of(kind).loaded.Raise(unitId); });
    }
}

AdStatus HouseAds::Status(AdKind kind) const { return SlotOf(kind).status; }

int HouseAds::ShownCount(AdKind kind) const { return SlotOf(kind).shown; }

AdScreenState HouseAds::Screen() const {
    AdScreenState state;
    if (!_screen) return state;
    state.showing = true;
    state.kind = _screen->kind;
    state.secondsLeft = _screen->secondsLeft;
    bool ended = _screen->secondsLeft <= 0.0;
    // A rewarded video may be left at any time, at the price of its reward.
    state.canClose = _screen->kind == AdKind::Rewarded || ended;
    state.rewardEarned = _screen->kind == AdKind::Rewarded && ended;
    return state;
}

// Read when a load is answered, so it also hits a load that is already under way.
void HouseAds::FailNextLoad(AdKind kind, int code) { SlotOf(kind).failNextLoad = code; }

// Used up only by a show that would have succeeded; one refused as not ready leaves it waiting.
void HouseAds::FailNextShow(AdKind kind, int code) { SlotOf(kind).failNextShow = code; }

// Ends the ad whatever time is left. `reward` has no effect on an interstitial.
bool HouseAds::Finish(bool reward) {
    if (!_screen) return false;
    EndShow(reward && _screen->kind == AdKind::Rewarded);
    return true;
}

// Follows the rules of Screen(): with 3 seconds left a rewarded video closes without its reward,
// while an interstitial stays and the call returns false.
bool HouseAds::Close() {
    AdScreenState state = Screen();
    if (!state.showing || !state.canClose) return false;
    EndShow(state.rewardEarned);
    return true;
}

bool HouseAds::Click() {
    if (!_screen) return false;
    Queue([this, kind = _screen->kind, unitId = _screen->unitId] { _events.Of(kind).clicked.Raise(unitId); });
    return true;
}

// Needs an ad on the screen, which both callers check. The reward is queued before hidden, so a
// hidden handler can already count on it.
void HouseAds::EndShow(bool pay) {
    OnScreen ended = *_screen;
    _screen.reset();
    Slot& slot = SlotOf(ended.kind);
    slot.status = AdStatus::None;
    if (pay) {
        AdReward reward{"reward", 1};
        Queue([this, unitId = ended.unitId, reward] { _events.rewarded.rewardReceived.Raise(unitId, reward); });
    }
    Queue([this, kind = ended.kind, unitId = ended.unitId] { _events.Of(kind).hidden.Raise(unitId); });
    if (slot.loadAfterShow) {
        slot.loadAfterShow = false;
        StartLoad(slot, ended.unitId);
    }
}

// The shown counts rise when an ad starts, so they include one still on the screen but no failed
// shows.
nlohmann::json HouseAds::StatusReport() const {
    return {
        {"rewarded", AdStatusName(Status(AdKind::Rewarded))},
        {"interstitial", AdStatusName(Status(AdKind::Interstitial))},
        {"shown", {{"rewarded", ShownCount(AdKind::Rewarded)}, {"interstitial", ShownCount(AdKind::Interstitial)}}}};
}

}  // namespace strata
