#pragma once
// The game's only gateway to the ad service. It starts the service, settles consent on the first
// launch, keeps one interstitial and one rewarded video loaded (reloading 1.5 s of game time after
// every use or failure), paces interstitials by the remote-tunable rules, shows rewarded videos
// for the reward buttons and hands each earned reward to the button that asked for it, and counts
// rewarded videos for the analytics milestones. Game audio is paused while an ad covers the screen.
//
// It lives in the first scene and outlives scene changes; a second one removes its own object.
// Unit ids and the service key come from the run's config and are never logged: log lines that
// would name a unit end where the id would stand.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/ads/AdService.h"

namespace strata {

class RewardButton;

class AdsManager : public Component {
public:
    inline static AdsManager* Instance = nullptr;

    static constexpr float kLoadPauseSeconds = 1.5f;
    static constexpr float kButtonRecheckSeconds = 1.0f;
    static constexpr const char* kNextScene = "singletonScene";
    static constexpr const char* kConsentDialog = "GDPR/GDPRCanvasSmart";

    // The reward buttons of the current gameplay scene: the scene's own list, not a copy.
    std::vector<RewardButton*>* allRewardButtons = nullptr;
    bool isBannerShowing = false;
    // A rewarded video is loaded and may be shown; the reward buttons' look follows it.
    bool _isAdLoaded = false;
    // Seconds of game time: when the last rewarded video paid its reward.
    float rVShownTime = 0.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tries to show an interstitial under the pacing rules.
    void ShowInterstitial();
    // Records the button that receives the reward, then shows the loaded video.
    void ShowRewardedVideo(RewardButton* rewardButton);
    // The first half of ShowRewardedVideo, for buttons that take the two steps themselves.
    void SetCurrentRewardedButton(RewardButton* rewardButton);
    // The recorded button, or null when none is recorded or it has gone with its scene.
    RewardButton* CurrentRewardedButton() const;
    // Shows the loaded rewarded video, if there is one.
    void ShowRewardedAd();
    // Enables every reward button while a video is loaded, disables them otherwise.
    void CheckButtonsStatus();
    // The scene's button list hands itself over when it starts; `owner` is the component that
    // holds the list, so a list whose scene has closed is never touched.
    void SetRewardButtons(std::vector<RewardButton*>* list, const Component* owner);

    // The consent dialog's accept button.
    void GDPRPopupAccepted();
    // Loads the start-up scene in the background; once per run.
    void ShowPopUp();

    void ShowBanner();
    void HideBanner();
    void OnBannerLoadedEvent(const std::string& unitId);

    // A platform's answer to a tracking-permission request: nothing on this game's platforms
    // asks, so nothing calls it.
    void TrackingPermissionAnswered(bool granted);

    static void Reflect();

private:
    void OnSdkInitializedConsent(const AdSdkConfiguration& configuration);
    void OnSdkInitialized(const AdSdkConfiguration& configuration);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void ToggleBannerVisibility();

    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadIfNotReady(AdKind kind, const std::string& unitId);
    void CheckInterstitialConditions();

    void OnInterstitialLoadedEvent(const std::string& unitId);
    void OnInterstitialLoadFailedEvent(const std::string& unitId, int errorCode);
    void OnInterstitialDisplayFailedEvent(const std::string& unitId, int errorCode);
    void OnInterstitialDisplayedEvent(const std::string& unitId);
    void OnInterstitialHiddenEvent(const std::string& unitId);

    void OnRewardedAdLoadedEvent(const std::string& unitId);
    void OnRewardedAdLoadFailedEvent(const std::string& unitId, int errorCode);
    void OnRewardedAdDisplayFailedEvent(const std::string& unitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& unitId);
    void OnRewardedAdClickedEvent(const std::string& unitId);
    void OnRewardedAdHiddenEvent(const std::string& unitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& unitId, const AdReward& reward);
    void CountRewardedVideo();

    void PauseGameAudio(bool paused);
    void ListenToService();

    RewardButton* currentRewardedButton = nullptr;
    const Component* _buttonsOwner = nullptr;
    std::string InterstitialAdUnitIdGeneric;
    std::string RewardedAdUnitIdGeneric;
    std::string BannerAdUnitId;
    bool _isSdkInitialized = false;
    float lastTime = 0.0f;
    bool gdprChecking = false;
    bool _isAdFillAvailable = false;
    bool _nextSceneRequested = false;

    AdService* _service = nullptr;
    // Removes this manager's handlers from the service, which outlives it.
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace strata
