/*
 * Drives the ad service from start-up through consent to showing ads, mostly by reacting to
 * service events. Start subscribes two handlers to the initialized event: the first settles
 * consent and requests the next scene, the second subscribes the ad handlers and queues the first
 * loads. From then on a hidden or failed ad leads to a delayed load. Interstitials must pass
 * timing and level checks, and the game-time stamps lastTime and rVShownTime pace them after ads
 * of both kinds. _isAdLoaded drives the reward buttons, and _unsubscribe collects what OnDestroy
 * must take back from the service.
 */
#include "game/ads/AdsManager.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"
#include "game/ads/AnalyticEvents.h"
#include "game/ads/RewardButton.h"
#include "game/ads/RunEnvironment.h"
#include "game/economy/GameManager.h"
#include "game/economy/Preferences.h"
#include "services/ServiceConfig.h"
#include "services/ServiceHub.h"
#include "services/analytics/CrashReporter.h"

namespace strata {

namespace {

// Analytics never stop the ad flow: a failing event is logged and the steps go on.
void LogEvent(void (AnalyticEvents::*event)()) {
    // With no analytics object the event is dropped without a log line, so callers need no check
    // of their own.
    AnalyticEvents* analytics = AnalyticEvents::Instance();
    if (!analytics) return;
    try {
        (analytics->*event)();
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Ads: an analytics event failed: ") + e.what());
    }
}

// Without a GameManager the level reads as 0, so CheckInterstitialConditions refuses interstitials
// whenever interstitial_first_level is 1 or more.
int PlayerLevel() { return GameManager::Instance ? GameManager::Instance->currentLevel : 0; }

// Hours since the first launch; a date that cannot be read counts as the earliest moment.
double HoursSinceFirstLaunch() {
    // The stored text is parsed with the offset of the current time, so both sides of the
    // subtraction below are read in the same offset.
    DateTime now = Engine::Current().Now();
    std::optional<DateTime> first = DateTime::ParseGeneral(Preferences::Instance().launch_date, now.OffsetMinutes());
    // An unreadable or empty date falls back to MinValue, which makes the result huge: it then
    // passes both hour limits in CountRewardedVideo.
    return (now - first.value_or(DateTime::MinValue())).TotalHours();
}

}  // namespace

// ---- Start-up and consent ----

void AdsManager::Awake() {
    // The first manager keeps the role. A duplicate leaves before it touches Instance or the unit
    // ids, and the same test in Start and OnDestroy keeps it away from the service and from the
    // survivor's state.
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
    // A run without a config has no ad account: the units stay empty.
    if (const ServiceConfig* config = ServiceHub::Current().config) {
        InterstitialAdUnitIdGeneric = config->adAccount.interstitialUnitId;
        RewardedAdUnitIdGeneric = config->adAccount.rewardedUnitId;
        BannerAdUnitId = config->adAccount.bannerUnitId;
    }
}

void AdsManager::Start() {
    // A duplicate must not go further: it would add a second set of handlers and initialise the
    // service again.
    if (Instance != this) return;
    _service = ServiceHub::Current().ads;
    if (!_service) {
        // No ad service at all: nothing can tell whether consent applies, so start-up goes on
        // as for an unknown state, without ads.
        Debug::LogWarning("Ads: no ad service in this run; the game goes on without ads");
        // Calling the consent step directly keeps the start-up path the same with or without a
        // service: it ends in ShowPopUp, or in the dialog when running in the editor without
        // stored consent.
        OnSdkInitializedConsent(AdSdkConfiguration{ConsentDialogState::Unknown});
        return;
    }
    // Handlers go in before Initialize, so an initialized event raised during that call still
    // reaches them.
    ListenToService();
    const ServiceConfig* config = ServiceHub::Current().config;
    _service->SetSdkKey(config ? config->adAccount.serviceKey : std::string());
    _service->Initialize();
    // The screen stays on through the whole run: the platforms never dim it while the game runs.
}

void AdsManager::ListenToService() {
    AdServiceEvents& events = _service->events();
    // The consent handler is added before the initialisation handler, and the order matters: the
    // first may store gdpr_accepted, which the second reads to tell the service about consent.
    auto consent = events.initialized.Add([this](const AdSdkConfiguration& c) { OnSdkInitializedConsent(c); });
    auto init = events.initialized.Add([this](const AdSdkConfiguration& c) { OnSdkInitialized(c); });
    // Each subscription is paired with a closure that removes it. The ids are copied because they
    // are locals; events is held by reference, which works because the service outlives this
    // manager.
    _unsubscribe.push_back([&events, consent, init] {
        events.initialized.Remove(consent);
        events.initialized.Remove(init);
    });
}

void AdsManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    // The handlers capture this, so they must be gone before the object is; otherwise a later ad
    // event would call into a destroyed manager.
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
    _unsubscribe.clear();
}

// Picks one of three ways on. Where consent applies, or in the editor, a missing answer opens the
// dialog and start-up stops there until GDPRPopupAccepted. Where it does not apply, consent is
// stored as 1. An unknown state stores nothing, so the question stays open for the next run.
// Unless a dialog opened, the method ends by requesting the next scene.
void AdsManager::OnSdkInitializedConsent(const AdSdkConfiguration& configuration) {
    Preferences& prefs = Preferences::Instance();
    if (configuration.consentDialogState == ConsentDialogState::Applies || RunEnvironment::isEditor) {
        Debug::Log("GDPR Consent dialog is due");
        Debug::Log("its a gdpr zone");
        // A stored 1 from an earlier run skips the dialog and falls through to ShowPopUp.
        if (prefs.gdpr_accepted != 1) {
            if (Resources::Instantiate(kConsentDialog)) {
                gdprChecking = true;
                // Stops game time behind the dialog. Load pauses count in game time, so the loads
                // queued by OnSdkInitialized also wait until the accept button restores the scale.
                Time::SetTimeScale(0.0f);
                return;
            }
            // Without a dialog the player cannot answer: play goes on, and the ad service was
            // told (and stays told) that there is no consent.
            Debug::LogError("Ads: the consent dialog could not be opened; the game goes on without consent");
        }
    } else if (configuration.consentDialogState == ConsentDialogState::DoesNotApply) {
        Debug::Log("GDPR Consent dialog does not apply, Loading next scene");
        // Stored as if accepted, so that OnSdkInitialized, which runs next on the same event,
        // reports consent as present.
        prefs.Set_gdpr_accepted(1);
        Prefs::Save();
    } else {
        Debug::Log("GDPR Consent dialog state is unknown, but will check later , Loading next scene");
    }
    ShowPopUp();
}

// Subscribes the ad handlers and queues the first loads, then sets the privacy flags. The loads
// wait kLoadPauseSeconds, so the flags set at the end of this method reach the service before the
// first load request does.
void AdsManager::OnSdkInitialized(const AdSdkConfiguration&) {
    Debug::Log("Ad service initialised");
    _isSdkInitialized = true;
    InitializeInterstitialAds();
    InitializeRewardedAds();
    // Partners hear the player's real answer: consent given or not required (the consent step
    // ran just before and stored it), else none until the dialog's accept button.
    _service->SetHasUserConsent(Preferences::Instance().gdpr_accepted == 1);
    // These two flags are fixed for the game; unlike consent, they do not depend on a stored
    // answer.
    _service->SetIsAgeRestrictedUser(false);
    _service->SetDoNotSell(false);
}

// Undoes what opening the dialog did and finishes the interrupted start-up. The answer is saved
// before the scene changes, so the next run finds it and opens no dialog.
void AdsManager::GDPRPopupAccepted() {
    Time::SetTimeScale(1.0f);
    Preferences::Instance().Set_gdpr_accepted(1);
    Prefs::Save();
    // The dialog can also open in an editor run without an ad service, hence the null check.
    if (_service) _service->SetHasUserConsent(true);
    gdprChecking = false;
    ShowPopUp();
}

void AdsManager::ShowPopUp() {
    // A second load would replace whatever scene the player has reached by then.
    if (_nextSceneRequested) return;
    // Set before the load call, so a second request, for instance from a repeated accept, returns
    // at the test above. Nothing in this class resets it.
    _nextSceneRequested = true;
    Engine::Current().LoadSceneAsync(kNextScene);
}

// ---- Loading ----

void AdsManager::LoadIfNotReady(AdKind kind, const std::string& unitId) {
    // Readiness is tested when the delayed call fires, not when it was queued. If two requests are
    // pending and the first has already brought an ad in, the second does nothing.
    if (_service && !_service->IsReady(kind, unitId)) _service->Load(kind, unitId);
}

// Queues a load rather than starting it. The pause spaces out the retries, since the failure
// handlers call straight back here; without it a failing network would be asked again at once. The
// log line is written when the request is queued.
void AdsManager::LoadInterstitial() {
    Debug::Log("Interstitial ad requesting to load  ");
    Invoke([this] { LoadIfNotReady(AdKind::Interstitial, InterstitialAdUnitIdGeneric); }, kLoadPauseSeconds,
           "LoadInterstitial");
}

// The rewarded twin of LoadInterstitial, except that its log line is written after the pause, when
// the request is really made.
void AdsManager::LoadRewardedAd() {
    Invoke(
        [this] {
            Debug::Log("Rewarded ad requesting to load ");
            LoadIfNotReady(AdKind::Rewarded, RewardedAdUnitIdGeneric);
        },
        kLoadPauseSeconds, "LoadRewardedAd");
}

// ---- Interstitials ----

void AdsManager::InitializeInterstitialAds() {
    AdUnitEvents& events = _service->events().interstitial;
    // A braced list is evaluated from left to right, so ids[0] belongs to loaded, ids[1] to
    // loadFailed and so on. Whoever adds or moves an entry must change the indexes in the removal
    // closure below to match.
    std::vector<SignalHandlerId> ids{
        events.loaded.Add([this](const std::string& id) { OnInterstitialLoadedEvent(id); }),
        events.loadFailed.Add([this](const std::string& id, int code) { OnInterstitialLoadFailedEvent(id, code); }),
        events.displayFailed.Add(
            [this](const std::string& id, int code) { OnInterstitialDisplayFailedEvent(id, code); }),
        events.displayed.Add([this](const std::string& id) { OnInterstitialDisplayedEvent(id); }),
        events.hidden.Add([this](const std::string& id) { OnInterstitialHiddenEvent(id); }),
    };
    _unsubscribe.push_back([&events, ids] {
        events.loaded.Remove(ids[0]);
        events.loadFailed.Remove(ids[1]);
        events.displayFailed.Remove(ids[2]);
        events.displayed.Remove(ids[3]);
        events.hidden.Remove(ids[4]);
    });
    LoadInterstitial();
}

// First gate: more than interstitial_frequency seconds of game time must have passed since the
// last interstitial closed. With a frequency of 30 and lastTime 100, a call at 130 is refused and
// one at 131 goes on. lastTime starts at 0, so the interval also holds at the start of a run.
void AdsManager::ShowInterstitial() {
    const Preferences& prefs = Preferences::Instance();
    if (Time::time() - lastTime > static_cast<float>(prefs.interstitial_frequency)) {
        CheckInterstitialConditions();
        // Reports only that the interval has passed; the checks called just before may still have
        // refused the ad.
        Debug::Log("Int frequency true");
    } else {
        Debug::Log("int frequency false");
    }
}

// Second gate, then the show itself. With a first delay of 60 and a first level of 3, a call at 60
// seconds is refused, as is one at 61 seconds on level 2; level 3 at 61 seconds goes on. The first
// delay is measured with realtimeSinceStartup, the other pauses with Time::time.
void AdsManager::CheckInterstitialConditions() {
    const Preferences& prefs = Preferences::Instance();
    if (Time::realtimeSinceStartup() <= static_cast<float>(prefs.interstitial_first_delay) ||
        PlayerLevel() < prefs.interstitial_first_level) {
        Debug::Log("You dont meet server data requirement for interstitial");
        return;
    }
    // Spares a player who has just earned a reward. rVShownTime starts at 0, so with a pause of 30
    // a call at game time 20 is refused even if no video was watched.
    if (Time::time() - rVShownTime <= static_cast<float>(prefs.inter_pause_after_RV)) {
        Debug::Log("Inter after RV pause time false");
        return;
    }
    Debug::Log("Inter after RV pause time true");
    // When nothing is ready the call ends quietly and lastTime stays as it was, so the next call
    // does not have to wait out a new interval.
    if (_service && _service->IsReady(AdKind::Interstitial, InterstitialAdUnitIdGeneric))
        _service->Show(AdKind::Interstitial, InterstitialAdUnitIdGeneric);
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&) { Debug::Log("Interstitial loaded "); }

// Asks again after the load pause, with no limit on the number of tries; a device that was offline
// gets its ad once the connection is back.
void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, int errorCode) {
    Debug::Log("_Interstitial failed to load with error code: " + std::to_string(errorCode) + " ");
    LoadInterstitial();
}

// The ad never covered the screen, so audio and lastTime are left alone: the next ShowInterstitial
// is not held back by this failure.
void AdsManager::OnInterstitialDisplayFailedEvent(const std::string&, int errorCode) {
    Debug::Log("_Interstitial failed to display with error code: " + std::to_string(errorCode) + "  ");
    LoadInterstitial();
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&) {
    PauseGameAudio(true);
    Debug::Log("_Interstitial Ads Is Displayed: ");
}

// Closes the cycle: audio returns, the next ad is queued and the interval starts anew. The stamp
// is taken at closing, not at display, so ShowInterstitial counts from the moment the player is
// back in the game.
void AdsManager::OnInterstitialHiddenEvent(const std::string&) {
    PauseGameAudio(false);
    Debug::Log("_Interstitial dismissed ");
    LoadInterstitial();
    lastTime = Time::time();
    LogEvent(&AnalyticEvents::LogAd_interstitial_shownEvent);
}

// ---- Rewarded videos ----

void AdsManager::InitializeRewardedAds() {
    AdUnitEvents& events = _service->events().rewarded;
    // The same pairing by position as for interstitials, with seven entries: the removal closure
    // relies on ids[0] to ids[6] following this order.
    std::vector<SignalHandlerId> ids{
        events.loaded.Add([this](const std::string& id) { OnRewardedAdLoadedEvent(id); }),
        events.loadFailed.Add([this](const std::string& id, int code) { OnRewardedAdLoadFailedEvent(id, code); }),
        events.displayFailed.Add([this](const std::string& id, int code) { OnRewardedAdDisplayFailedEvent(id, code); }),
        events.displayed.Add([this](const std::string& id) { OnRewardedAdDisplayedEvent(id); }),
        events.clicked.Add([this](const std::string& id) { OnRewardedAdClickedEvent(id); }),
        events.hidden.Add([this](const std::string& id) { OnRewardedAdHiddenEvent(id); }),
        events.rewardReceived.Add(
            [this](const std::string& id, const AdReward& r) { OnRewardedAdReceivedRewardEvent(id, r); }),
    };
    _unsubscribe.push_back([&events, ids] {
        events.loaded.Remove(ids[0]);
        events.loadFailed.Remove(ids[1]);
        events.displayFailed.Remove(ids[2]);
        events.displayed.Remove(ids[3]);
        events.clicked.Remove(ids[4]);
        events.hidden.Remove(ids[5]);
        events.rewardReceived.Remove(ids[6]);
    });
    LoadRewardedAd();
}

// The button is recorded first because the reward arrives later through an event that does not say
// who asked.
void AdsManager::ShowRewardedVideo(RewardButton* rewardButton) {
    SetCurrentRewardedButton(rewardButton);
    ShowRewardedAd();
}

// Recorded whether or not a video is ready, and kept until the next call replaces it. Null is
// accepted and means that nobody is paid.
void AdsManager::SetCurrentRewardedButton(RewardButton* rewardButton) { currentRewardedButton = rewardButton; }

RewardButton* AdsManager::CurrentRewardedButton() const {
    // The raw pointer can outlast its button when a scene closes, so the engine is asked before it
    // is handed out.
    return Engine::Current().IsLive(currentRewardedButton) ? currentRewardedButton : nullptr;
}

void AdsManager::ShowRewardedAd() {
    // Asks the service itself rather than _isAdLoaded, which is this class's own record and mainly
    // serves the look of the buttons.
    if (_service && _service->IsReady(AdKind::Rewarded, RewardedAdUnitIdGeneric)) {
        _service->Show(AdKind::Rewarded, RewardedAdUnitIdGeneric);
        Debug::Log("ShowRewardedAd New");
    } else {
        Debug::Log("New Rewarded Not Ready ");
    }
}

// Keeps a pointer to the list, so later additions by the scene are seen. With a null owner the
// liveness test in CheckButtonsStatus is skipped, and the caller must then keep the list alive
// itself.
void AdsManager::SetRewardButtons(std::vector<RewardButton*>* list, const Component* owner) {
    allRewardButtons = list;
    _buttonsOwner = owner;
}

void AdsManager::CheckButtonsStatus() {
    if (!allRewardButtons) return;
    Engine& engine = Engine::Current();
    // The owner is tested before the list is read, because the list is part of the owner and goes
    // away with it.
    if (_buttonsOwner && !engine.IsLive(_buttonsOwner)) {
        // The scene that owned the list has closed; the next one hands over its own.
        allRewardButtons = nullptr;
        _buttonsOwner = nullptr;
        return;
    }
    for (RewardButton* button : *allRewardButtons) {
        // A single button may be destroyed while its entry is still in the list, so each one is
        // tested too.
        if (!engine.IsLive(button)) continue;
        if (_isAdLoaded) button->EnableMe();
        else button->DisableMe();
    }
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&) {
    Debug::Log("Rewarded ad loaded ");
    _isAdLoaded = true;
    CheckButtonsStatus();
    // The repeat one second later reads _isAdLoaded afresh: if the video was used up in between,
    // it disables the buttons instead of enabling them.
    Invoke("CheckButtonsStatus", kButtonRecheckSeconds);
    // Latches on the first loaded video; later load failures do not lower it again.
    if (!_isAdFillAvailable) {
        Debug::Log("Filled");
        _isAdFillAvailable = true;
    }
}

// Both the flag and the buttons change at once, while the new load waits for its pause. The
// buttons stay disabled until OnRewardedAdLoadedEvent.
void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, int errorCode) {
    Debug::Log("Rewarded ad failed to load with error code: " + std::to_string(errorCode) + " ");
    _isAdLoaded = false;
    LoadRewardedAd();
    CheckButtonsStatus();
}

void AdsManager::OnRewardedAdDisplayFailedEvent(const std::string&, int errorCode) {
    Debug::Log("Rewarded ad failed to display with error code: " + std::to_string(errorCode) + " ");
    _isAdLoaded = false;
    CheckButtonsStatus();
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&) {
    PauseGameAudio(true);
    Debug::Log("Rewarded ad displayed");
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&) { Debug::Log("Rewarded ad clicked "); }

// Pays nothing: the reward has its own event. A video closed without that event therefore leaves
// rVShownTime unchanged and does not hold back interstitials.
void AdsManager::OnRewardedAdHiddenEvent(const std::string&) {
    PauseGameAudio(false);
    Debug::Log("Rewarded ad dismissed ");
    _isAdLoaded = false;
    CheckButtonsStatus();
    LoadRewardedAd();
}

// Pays the recorded button, then stamps the time and counts the video. The next load is not
// requested here but by the hidden handler, when the ad closes.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&) {
    Debug::Log("Rewarded ad received reward  ");
    _isAdLoaded = false;
    CheckButtonsStatus();
    if (RewardButton* button = CurrentRewardedButton()) {
        // An exception from the button is caught so that the time stamp and the count below still
        // happen, and nothing escapes into the service's event call.
        try {
            button->Rewarded();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Ads: paying the reward failed: ") + e.what());
        }
    } else {
        Debug::LogWarning("Ads: a reward came with no reward button recorded; nothing is paid");
    }
    rVShownTime = Time::time();
    CountRewardedVideo();
}

// Counts one more video and sends the milestones. The tests compare for equality, so each count
// matches once as the number climbs: with 19 stored, this video makes 20 and sends the 20th event,
// and the next makes 21 and sends nothing.
void AdsManager::CountRewardedVideo() {
    Preferences& prefs = Preferences::Instance();
    prefs.Set_rewarded_count(prefs.rewarded_count + 1);
    const int count = prefs.rewarded_count;
    if (count == 30) LogEvent(&AnalyticEvents::LogRewarded_30thEvent);
    else if (count == 20) LogEvent(&AnalyticEvents::LogRewarded_20thEvent);
    // By now the new count is already set, so a date failure costs only the two time-based events.
    try {
        // Both fire when at least that long has passed since the first launch.
        double hours = HoursSinceFirstLaunch();
        if (hours >= 48.0 && count == 10) LogEvent(&AnalyticEvents::LogRewarded_10th_first_48hEvent);
        if (hours >= 72.0 && count == 15) LogEvent(&AnalyticEvents::LogRewarded_15th_first_72hEvent);
    } catch (const std::exception& e) {
        std::string line = std::string("Exception occur at RewardedVideoRewardUser DateTime line 276 ") + e.what();
        // The crash reporter gets the line when the run has one; otherwise it goes to the ordinary
        // log.
        if (CrashReporter* crash = ServiceHub::Current().crashReporter) crash->LogLine(line);
        else Debug::LogWarning(line);
    }
}

// Called in pairs by the displayed and hidden handlers of both ad kinds. Without a device service
// it does nothing.
void AdsManager::PauseGameAudio(bool paused) {
    if (DeviceService* device = ServiceHub::Current().device) device->SetAudioPaused(paused);
}

// ---- Banner ----

void AdsManager::InitializeBannerAds() {
    // Start-up does not come here: in this class the method is reached through its operation in
    // Reflect, so a run has no banner until that is called.
    if (!_service) return;
    _service->CreateBanner(BannerAdUnitId, BannerPosition::BottomCenter);
    _service->SetBannerBackgroundColor(BannerAdUnitId, Color::Black());
    AdServiceEvents& events = _service->events();
    auto id = events.bannerLoaded.Add([this](const std::string& unitId) { OnBannerLoadedEvent(unitId); });
    _unsubscribe.push_back([&events, id] { events.bannerLoaded.Remove(id); });
}

void AdsManager::OnBannerLoadedEvent(const std::string&) {}

void AdsManager::ToggleBannerVisibility() {
    if (_service) {
        if (isBannerShowing) _service->HideBanner(BannerAdUnitId);
        else _service->ShowBanner(BannerAdUnitId);
    }
    // Flips even without a service, so the flag holds the wanted state, not a confirmation that a
    // banner is on the screen.
    isBannerShowing = !isBannerShowing;
}

// Sets the flag outright rather than flipping it, so repeated calls leave the same state.
void AdsManager::HideBanner() {
    if (_service) _service->HideBanner(BannerAdUnitId);
    isBannerShowing = false;
}

// Shows no banner: it sends the start events, as the analytics start events do.
void AdsManager::ShowBanner() { LogEvent(&AnalyticEvents::AppStartEvents); }

void AdsManager::TrackingPermissionAnswered(bool granted) {
    Debug::Log(std::string("Tracking permission ") + (granted ? "granted" : "denied"));
    // A refusal sets the interval that ShowInterstitial tests to 15, so more than 15 seconds of
    // game time must then lie between interstitials. A grant leaves the current value as it is.
    if (!granted) Preferences::Instance().Set_interstitial_frequency(15);
}

// Publishes state and operations by name. It is a member, so it can take the addresses of private
// fields and methods.
void AdsManager::Reflect() {
    // The unit ids are account settings: the driver sees only whether each is set.
    auto masked = [](const std::string& id) { return std::string(id.empty() ? "" : "set"); };
    Registrar<AdsManager>("AdsManager")
        .Property<Json>("allRewardButtons",
                        [](const AdsManager& m) -> Json {
                            // Null means that no scene has handed over a list; an empty array
                            // means a list without buttons.
                            if (!m.allRewardButtons) return nullptr;
                            Json list = Json::array();
                            for (RewardButton* b : *m.allRewardButtons) list.push_back(Codec<RewardButton*>::ToJson(b));
                            return list;
                        })
        .Property<RewardButton*>("currentRewardedButton", [](const AdsManager& m) { return m.CurrentRewardedButton(); })
        .Property<std::string>("InterstitialAdUnitIdGeneric",
                               [masked](const AdsManager& m) { return masked(m.InterstitialAdUnitIdGeneric); })
        .Property<std::string>("RewardedAdUnitIdGeneric",
                               [masked](const AdsManager& m) { return masked(m.RewardedAdUnitIdGeneric); })
        .Property<std::string>("BannerAdUnitId", [masked](const AdsManager& m) { return masked(m.BannerAdUnitId); })
        .Field("isBannerShowing", &AdsManager::isBannerShowing)
        .Field("_isAdLoaded", &AdsManager::_isAdLoaded)
        .Field("_isSdkInitialized", &AdsManager::_isSdkInitialized)
        .Field("lastTime", &AdsManager::lastTime)
        .Field("rVShownTime", &AdsManager::rVShownTime)
        .Field("gdprChecking", &AdsManager::gdprChecking)
        .Field("_isAdFillAvailable", &AdsManager::_isAdFillAvailable)
        .Operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Operation("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
        .Operation("SetCurrentRewardedButton", &AdsManager::SetCurrentRewardedButton)
        .Operation("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .Operation("CheckButtonsStatus", &AdsManager::CheckButtonsStatus)
        .Operation("GDPRPopupAccepted", &AdsManager::GDPRPopupAccepted)
        .Operation("ShowPopUp", &AdsManager::ShowPopUp)
        .Operation("ShowBanner", &AdsManager::ShowBanner)
        .Operation("HideBanner", &AdsManager::HideBanner)
        .Operation("OnBannerLoadedEvent", &AdsManager::OnBannerLoadedEvent)
        .Operation("InitializeBannerAds", &AdsManager::InitializeBannerAds)
        .Operation("ToggleBannerVisibility", &AdsManager::ToggleBannerVisibility)
        .Operation("TrackingPermissionAnswered", &AdsManager::TrackingPermissionAnswered);
}

}  // namespace strata
