// What the player hears and feels, played through the automation protocol: the sound switch
// mutes the effects while the music plays on, an ad silences both, a completed layer gets its
// moment (banner, sparks, pulse, camera), purchases and rewards pulse through the vibration
// switch, and the settings' Privacy row asks for consent again and records the new answer.
#include "SceneTest.h"

#include "services/ServiceHub.h"
#include "services/ads/HouseAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

const std::string kCanvas = "/GamePlay/Canvas/";
const std::string kSettings = kCanvas + "SettingsPanel/Card/";

// Builds on SceneTest for launching, pressing and calling, and adds readings of what leaves the
// game: audio levels, pulses, the consent handed to the ads and stored settings. Most tests take a
// reading or a mark, act, run some frames and read again.
class FeelTest : public SceneTest {
protected:
    FeelTest() : SceneTest(0.5) {}

    // Leaves the panel open, so a test that needs the gameplay screen free has to close it itself.
    void OpenSettings() {
        Press(kCanvas + "Hud/SettingsButton");
        s.Run(0.5);
        ASSERT_EQ(s.Get(kCanvas + "SettingsPanel.activeSelf"), true);
    }
    // A snapshot, so it has to be asked for again after each switch.
    Json Audio() { return s.Send(R"({"cmd": "audio"})"); }
    // The lengths of the pulses that reached the device since `since`.
    std::vector<long long> Pulses(long long since) {
        std::vector<long long> out;
        const Json answer = s.Send(Json{{"cmd", "vibrations"}, {"since", since}});
        for (const Json& r : answer["requests"]) out.push_back(r["ms"].get<long long>());
        return out;
    }
    long long NextPulse() { return s.Send(R"({"cmd": "vibrations"})")["next"].get<long long>(); }
    // Empty both when the ads service is not HouseAds and when no consent has been set, so a
    // comparison with true or false fails in either case.
    std::optional<bool> AdConsent() {
        auto* ads = dynamic_cast<HouseAds*>(ServiceHub::Current().ads);
        return ads ? ads->consentFlags().hasUserConsent : std::nullopt;
    }
    // Gives -1 for a key that is not stored, which keeps a missing answer apart from a stored 0, a
    // refusal.
    int StoredInt(const std::string& key) {
        Json keys = s.Send(R"({"cmd": "prefs", "persisted": true})")["keys"];
        return keys.contains(key) ? keys[key]["value"].get<int>() : -1;
    }
};

// ---- Sound ----

TEST_F(FeelTest, TheSoundSwitchMutesTheEffectsAndTheMusicSwitchEverything) {
    LaunchIntoPlay();
    Json audio = Audio();
    EXPECT_EQ(audio["music"], 1.0);
    EXPECT_EQ(audio["effects"], 1.0);

    OpenSettings();
    Press(kSettings + "SoundRow/Toggle");
    audio = Audio();
    EXPECT_EQ(audio["volume"], 1.0);
    EXPECT_EQ(audio["music"], 1.0) << "the music plays on";
    EXPECT_EQ(audio["effects"], 0.0);

    Press(kSettings + "MusicRow/Toggle");
    audio = Audio();
    EXPECT_EQ(audio["volume"], 0.0);
    EXPECT_EQ(audio["music"], 0.0);
    EXPECT_EQ(audio["effects"], 0.0);

    Press(kSettings + "MusicRow/Toggle");
    EXPECT_EQ(Audio()["music"], 1.0);
    EXPECT_EQ(Audio()["effects"], 0.0) << "the sound switch is still off";

    // The stored switch is heard from the start of the next launch, before the panel is opened.
    ASSERT_EQ(s.Quit()["ok"], true);
    LaunchIntoPlay();
    EXPECT_EQ(Audio()["effects"], 0.0);
    EXPECT_EQ(Audio()["music"], 1.0);
}

TEST_F(FeelTest, AnAdOnScreenSilencesMusicAndEffectsUntilItCloses) {
    LaunchIntoPlay();
    if (s.Get("RewardButton").is_null()) GTEST_SKIP() << "the gameplay scene holds no reward buttons";
    // The video loads some time after launch, and the button is of use only once one is ready.
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "AdsManager._isAdLoaded"}, {"equals", true}, {"timeout", 10}});
    ASSERT_EQ(met["met"], true) << "a rewarded video loads";
    Call("RewardButton.WatchRewardedVideo");
    s.Run(0.1);
    ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "status"})")["rewarded"], "showing");
    Json audio = Audio();
    EXPECT_EQ(audio["paused"], true);
    EXPECT_EQ(audio["music"], 0.0);
    EXPECT_EQ(audio["effects"], 0.0);
    // Closes the video without a reward, so the sound has to return however the ad ended.
    Ok(Json{{"cmd", "ads"}, {"action", "finish"}, {"reward", false}});
    s.Run(0.2);
    audio = Audio();
    EXPECT_EQ(audio["paused"], false);
    EXPECT_EQ(audio["music"], 1.0);
    EXPECT_EQ(audio["effects"], 1.0);
}

// ---- A layer completed ----

TEST_F(FeelTest, ACompletedLayerShowsItsBannerSparksPulsesAndEasesTheCameraToTheNextLayer) {
    LaunchIntoPlay();
    // Taken before the call, or the pulse it causes could fall outside the reading.
    const long long since = NextPulse();
    const float before = s.Get("CameraTouchScript.currentValue").get<float>();
    Call("MiningManager.LevelCompleted", {0});
    s.Run(0.1);
    EXPECT_EQ(s.Get("LayerCompleteMoment.isBannerShown"), true);
    EXPECT_EQ(s.Get(kCanvas + "LayerBanner.activeInHierarchy"), true);
    EXPECT_EQ(s.Get(kCanvas + "LayerBanner/Text:Text.text"), "Layer 1 complete!");
    EXPECT_EQ(s.Get("/GamePlay/LayerMoment/Burst.activeSelf"), true);
    EXPECT_EQ(s.Get("LayerCompleteMoment.moments"), 1);
    EXPECT_EQ(Pulses(since), std::vector<long long>{40});

    // The camera heads for the second layer's entrance, below the first.
    const float target = s.Get("CameraTouchScript.currentValue").get<float>();
    // The entrance is the height, element 1, of the last point on the second layer's common path.
    const float entrance = s.Get("MiningManager.paths[1].commonPath").back()[1].get<float>();
    EXPECT_LT(target, before);
    EXPECT_NEAR(target, entrance + s.Get("LayerCompleteMoment.cameraAboveLayer").get<float>(), 1e-3);
    const float rigBefore = s.Get("/GamePlay/CameraRig.transform.position")[1].get<float>();
    s.Run(1.0);
    const float rigAfter = s.Get("/GamePlay/CameraRig.transform.position")[1].get<float>();
    EXPECT_LT(rigAfter, rigBefore) << "the rig glides down";
    // The rig moves downwards, so overshooting would put it below the goal; 0.01 is left for
    // rounding.
    EXPECT_GT(rigAfter, target - 0.01f) << "and does not overshoot";

    // About 3.1 s after the completion, by which time the banner has to be gone.
    s.Run(2.0);
    EXPECT_EQ(s.Get("LayerCompleteMoment.isBannerShown"), false);
    EXPECT_EQ(s.Get(kCanvas + "LayerBanner.activeSelf"), false);

    // The same layer again is no news; the world's flags are the world's.
    Call("MiningManager.LevelCompleted", {0});
    s.Run(0.1);
    EXPECT_EQ(s.Get("LayerCompleteMoment.moments"), 1);
    EXPECT_EQ(s.Get("MiningManager.isLevelComplete[0]"), true);
}

TEST_F(FeelTest, TheLayerPulseHonoursTheVibrationSwitchAndTheLastLayerLeavesTheStageToTheNextWorldPanel) {
    LaunchIntoPlay();
    OpenSettings();
    // One press turns the switch off only because it starts out on.
    Press(kSettings + "VibrationRow/Toggle");
    Press(kSettings + "CloseButton");
    s.Run(0.5);
    const long long since = NextPulse();
    Call("MiningManager.LevelCompleted", {0});
    s.Run(0.1);
    EXPECT_EQ(s.Get("LayerCompleteMoment.moments"), 1);
    // The moment itself still takes place, as the count above shows; the switch holds back only
    // the pulse.
    EXPECT_TRUE(Pulses(since).empty()) << "vibration is off";

    const int layers = static_cast<int>(s.Get("MiningManager.isLevelComplete").size());
    // Starts at 1 because layer 0 is already complete and would not count again.
    for (int i = 1; i < layers; ++i) Call("MiningManager.LevelCompleted", {i});
    s.Run(3.0);
    EXPECT_EQ(s.Get("LayerCompleteMoment.moments"), layers);
    EXPECT_EQ(s.Get("LayerCompleteMoment.lastLayer"), layers - 1);
    EXPECT_EQ(s.Get(kCanvas + "NextWorldPanel.activeSelf"), true) << "the world's end is as it was";
    // Layers before the last put up a banner, but after the last one the panel has the screen and
    // no banner may be left over it.
    EXPECT_EQ(s.Get(kCanvas + "LayerBanner.activeSelf"), false);
}

TEST_F(FeelTest, LayersCompletedBetweenTwoFramesAreShownLowestFirstAndEachOnce) {
    LaunchIntoPlay();
    // Out of order and with a repeat: three calls for two layers. Shown in the order of the calls,
    // layer 1 would come last; shown lowest first, it is layer 2, with the text "Layer 3
    // complete!".
    for (int layer : {2, 1, 2}) Call("MiningManager.LevelCompleted", {layer});
    s.Run(0.1);
    EXPECT_EQ(s.Get("LayerCompleteMoment.moments"), 2);
    EXPECT_EQ(s.Get("LayerCompleteMoment.lastLayer"), 2);
    EXPECT_EQ(s.Get(kCanvas + "LayerBanner/Text:Text.text"), "Layer 3 complete!");
    // The statistics count the repeated layer once as well.
    EXPECT_EQ(s.Get("PlayStatistics.layersCompleted"), 2);
}

TEST_F(FeelTest, LayersAlreadyCompleteWhenTheWorldStartsAreNoNews) {
    LaunchIntoPlay();
    // A layer done in the world's first frame (as after a relaunch) is what the world starts with.
    EXPECT_EQ(s.Get("LayerCompleteMoment.moments"), 0);
    EXPECT_EQ(s.Get("LayerCompleteMoment.isBannerShown"), false);
    // An index outside the world must leave the count alone and write a log line, not bring up a
    // banner.
    Call("LayerCompleteMoment.ShowMoment", {99});
    EXPECT_EQ(s.Get("LayerCompleteMoment.moments"), 0) << "an unknown layer is refused";
    EXPECT_TRUE(s.Logged("LayerCompleteMoment: no layer 99 in this world"));
}

// ---- Haptics of purchases and rewards ----

TEST_F(FeelTest, PurchasesAndRewardsPulseOnlyWhileVibrationIsOn) {
    LaunchIntoPlay();
    struct Case {
        const char* what;
        bool vibrationOn;
    };
    // Both cases run in the same game, so the second also shows that a change of the setting takes
    // effect without a relaunch.
    for (Case c : {Case{"with vibration on", true}, Case{"with vibration off", false}}) {
        SCOPED_TRACE(c.what);
        Ok(Json{{"cmd", "prefs_set"}, {"key", "IsVibrationOn"}, {"type", "int"}, {"value", c.vibrationOn ? 1 : 0}});

        // An upgrade bought.
        Set("GameManager.totalMoney", Json{{"value", 900.0}, {"moneyPrefix", 1}});
        // The money was written straight into its field, so the interface is told to catch up
        // before the button is pressed.
        Call("GamePlayGui.UpdateMoney");
        s.Run(0.5);
        // Marked after the refresh and the wait, so only what the purchase causes is counted.
        long long since = NextPulse();
        Press(kCanvas + "UpgradeBar/EarningButton");
        s.Run(0.2);
        EXPECT_EQ(Pulses(since), c.vibrationOn ? std::vector<long long>{12} : std::vector<long long>{}) << "purchase";

        // Gems given as a reward.
        s.Run(0.5);
        since = NextPulse();
        // Written into the total with no reward call, so the pulse has to come from the rise
        // itself. It lasts 25 ms against 12 ms for a purchase, which tells the two apart.
        Set("GameManager.totalDiamonds", s.Get("GameManager.totalDiamonds").get<int>() + 5);
        s.Run(0.2);
        EXPECT_EQ(Pulses(since), c.vibrationOn ? std::vector<long long>{25} : std::vector<long long>{}) << "reward";
    }
}

TEST_F(FeelTest, GemsThatCountInOverSecondsPulseOnceWhenTheyAreGiven) {
    LaunchIntoPlay();
    const long long since = NextPulse();
    Call("GameManager.UpdateDiamonds", {30, false});
    s.Run(4.0);  // the gems fly in and count up into the total
    // The total rises in many small steps, yet exactly one pulse may come. A pulse per step would
    // give a longer list.
    EXPECT_EQ(Pulses(since), std::vector<long long>{25});
}

TEST_F(FeelTest, TheMoneyOfTripsAndTheStateAGameLoadsWithNeverPulse) {
    Ok(Json{{"cmd", "prefs_set"}, {"key", "IsVibrationOn"}, {"type", "int"}, {"value", 1}});
    // Launched without LaunchIntoPlay, because the mark has to be taken before loading ends.
    // Pulses set off by the loaded money and gems would otherwise go unseen.
    ASSERT_EQ(s.Launch()["ok"], true);
    const long long since = NextPulse();
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
    ASSERT_EQ(met["met"], true);
    // Long enough for money to come in, which raises the total just as a reward would but must
    // stay silent.
    s.Run(40.0);  // the first trips pay
    EXPECT_TRUE(Pulses(since).empty());
}

// ---- Privacy ----

TEST_F(FeelTest, ThePrivacyRowReopensTheConsentDialogAndEachAnswerIsStoredAndPassedOn) {
    // The first launch asks, as always.
    ASSERT_EQ(s.Launch({{"consent", "applies"}, {"region", "DE"}})["ok"], true);
    s.Run(1.0);
    // At first launch the dialog belongs to the Launch scene; reopened from the settings it sits
    // under GamePlay, hence the two paths.
    Press("/Launch/GDPRCanvasSmart/AgreeTermsPanel/AgreeButton");
    Json met =
        s.Send(Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", 15}});
    ASSERT_EQ(met["met"], true);
    s.Run(0.5);
    ASSERT_EQ(StoredInt("gdpr_accepted"), 1);
    ASSERT_EQ(AdConsent(), std::optional<bool>(true));

    OpenSettings();
    Press(kSettings + "PrivacyRow");
    s.Run(0.2);
    ASSERT_EQ(s.Get("MurelGDPRSmart.reopened"), true);
    EXPECT_EQ(s.Get("/GamePlay/GDPRCanvasSmart/AgreeTermsPanel.activeSelf"), true);
    Press(kSettings + "PrivacyRow");  // pressed again through the dialog: the backdrop covers it
    s.Run(0.2);
    // Still one dialog, so the second press did not stack another on top.
    EXPECT_EQ(s.Send(R"({"cmd": "find", "type": "MurelGDPRSmart"})")["paths"].size(), 1u);

    Press("/GamePlay/GDPRCanvasSmart/AgreeTermsPanel/DisagreeButton");
    s.Run(0.2);
    EXPECT_TRUE(s.Send(R"({"cmd": "find", "type": "MurelGDPRSmart"})")["paths"].empty())
        << "the answer closes the dialog";
    // A refusal is stored as 0; -1 here would mean the answer had been erased.
    EXPECT_EQ(StoredInt("gdpr_accepted"), 0);
    EXPECT_EQ(AdConsent(), std::optional<bool>(false));
    EXPECT_EQ(s.Send(R"({"cmd": "scene"})")["active"], "GamePlay") << "the game goes on";
    // Game time runs at normal speed once the dialog is closed.
    EXPECT_EQ(s.Get("Time.timeScale"), 1.0);
    EXPECT_EQ(s.Get(kCanvas + "SettingsPanel.activeSelf"), true) << "back in the settings";

    Press(kSettings + "PrivacyRow");
    s.Run(0.2);
    Press("/GamePlay/GDPRCanvasSmart/AgreeTermsPanel/AgreeButton");
    s.Run(0.2);
    EXPECT_EQ(StoredInt("gdpr_accepted"), 1);
    EXPECT_EQ(AdConsent(), std::optional<bool>(true));
    EXPECT_EQ(s.Send(R"({"cmd": "scene"})")["active"], "GamePlay");

    // Withdrawn consent is asked for again at the next launch, as on the first.
    Press(kSettings + "PrivacyRow");
    s.Run(0.2);
    Press("/GamePlay/GDPRCanvasSmart/AgreeTermsPanel/DisagreeButton");
    // Quit comes straight after the answer, so the refusal has to be stored without further play.
    ASSERT_EQ(s.Quit()["ok"], true);
    ASSERT_EQ(s.Launch({{"consent", "applies"}, {"region", "DE"}})["ok"], true);
    s.Run(3.0);
    EXPECT_EQ(s.Get("AdsManager.gdprChecking"), true);
    // Tells the launch dialog from one opened through the settings, which sets this flag.
    EXPECT_EQ(s.Get("MurelGDPRSmart.reopened"), false);
}

}  // namespace
