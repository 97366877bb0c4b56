// The settings panel as shipped: its three switches, stored as they flip; the music switch as
// the game's volume; vibration requests reaching the device only while vibration is on.
#include "ScreenFixture.h"

#include "engine/ui/Toggle.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/SoundManager.h"
#include "game/ui/vibrationManager.h"

namespace strata::test {
namespace {

// Runs the shipped settings prefab in a small scene of its own. LaunchScreen is not called, so the
// inherited gm and gui stay null, and the helpers that read gui (BonusesShown, Shop, Stack) cannot
// be used here.
class SettingsTest : public ScreenTest {
protected:
    // Names the prefab before Launch adds the scene that refers to it.
    SettingsTest() { UseShipped("prefabs/ui/SettingsPanel.json"); }

    // Called by each test and not from SetUp, so that a test can write to the store before the
    // components wake and read it.
    void Launch() {
        AddScene("Settings", R"([
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Canvas",
           "components": [{"type": "Canvas"}, {"type": "RectTransform"},
                          {"type": "GamePlayGui", "fields": {"settingPanel": "Canvas/SettingsPanel"}}],
           "children": [
             {"name": "Sound", "components": [{"type": "SoundManager"}, {"type": "vibrationManager"}]},
             {"prefab": "ui/SettingsPanel"}
           ]}
        ])");
        Load("Settings");
        panel = engine.FindObjectOfType<SettingPanel>(true);
        ASSERT_NE(panel, nullptr);
    }
    void Open() {
        GamePlayGui::Instance->SettingsButtonClick();
        // Twelve frames is also what the pop-up tests allow for the card to settle at scale 1.
        // Taps aim at a toggle's centre, so the window should have stopped moving first.
        Frames(12);  // the window has scaled in
    }
    // Goes through a real touch, so the panel has to be open before this is called.
    void Flip(Toggle* toggle) { Tap(toggle->gameObject); }
    // Keeps just the durations, in request order, so that tests can compare plain numbers.
    std::vector<std::int64_t> Vibrations() {
        std::vector<std::int64_t> out;
        for (const auto& v : device.Vibrations()) out.push_back(v.ms);
        return out;
    }

    SettingPanel* panel = nullptr;
};

TEST_F(SettingsTest, WithNothingStoredEverySwitchIsOnAndTheVolumeFull) {
    Launch();
    Open();
    EXPECT_TRUE(panel->musicToggle->isOn());
    EXPECT_TRUE(panel->soundToggle->isOn());
    EXPECT_TRUE(panel->vibrationToggle->isOn());
    EXPECT_FLOAT_EQ(device.audioVolume(), 1.0f);
    // Showing the defaults must not write them: after launch and opening, the store still has none
    // of the keys.
    for (const char* key : {"IsSoundOn", "IsMusicOn", "IsVibrationOn"}) EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST_F(SettingsTest, EachStoredSwitchShowsOnItsToggle) {
    struct Case {
        const char* key;
        // A pointer to member and not a Toggle pointer, because each round launches a new panel
        // and the toggle has to be looked up on that one.
        Toggle* SettingPanel::*toggle;
    };
    for (Case c : {Case{"IsSoundOn", &SettingPanel::soundToggle}, Case{"IsMusicOn", &SettingPanel::musicToggle},
                   Case{"IsVibrationOn", &SettingPanel::vibrationToggle}}) {
        // Clears the zero left by the round before, so that exactly one switch is stored as off
        // each time.
        store.DeleteAll();
        store.SetInt(c.key, 0);
        Launch();
        Open();
        // Only the toggle that belongs to the stored key may be off. In the IsMusicOn round, sound
        // and vibration are expected on and music off, which would catch two keys wired to each
        // other's toggles.
        for (Toggle* SettingPanel::*t :
             {&SettingPanel::soundToggle, &SettingPanel::musicToggle, &SettingPanel::vibrationToggle})
            EXPECT_EQ((panel->*t)->isOn(), t != c.toggle) << c.key;
        // Closes this round's scene so that the next Launch builds a new panel, which reads the
        // store afresh.
        engine.CloseAllScenes();
    }
}

TEST_F(SettingsTest, MusicOffSilencesTheGameAtOnceAndOnBringsItBack) {
    Launch();
    Open();
    Flip(panel->musicToggle);
    EXPECT_EQ(store.GetInt("IsMusicOn"), 0);
    EXPECT_FLOAT_EQ(device.audioVolume(), 0.0f);
    Flip(panel->musicToggle);
    EXPECT_EQ(store.GetInt("IsMusicOn"), 1);
    EXPECT_FLOAT_EQ(device.audioVolume(), 1.0f);
}

TEST_F(SettingsTest, StoredMusicOffIsQuietFromTheStartBeforeThePanelOpens) {
    store.SetInt("IsMusicOn", 0);
    Launch();
    // Open is not called, so the volume must come from the components as they start and not from
    // the panel's toggle.
    EXPECT_FLOAT_EQ(device.audioVolume(), 0.0f);
}

TEST_F(SettingsTest, TheSoundSwitchIsStored) {
    Launch();
    Open();
    Flip(panel->soundToggle);
    EXPECT_EQ(store.GetInt("IsSoundOn"), 0);
    EXPECT_FLOAT_EQ(device.audioVolume(), 1.0f) << "only music sets the volume";
}

TEST_F(SettingsTest, WithVibrationOffNoRequestReachesTheDevice) {
    Launch();
    Open();
    Flip(panel->vibrationToggle);
    EXPECT_EQ(store.GetInt("IsVibrationOn"), 0);
    // Requests can come in through either manager, so both are tried while the switch is off.
    SoundManager::Instance->PlayVibration(1.0f, HapticFeedback::Light);
    vibrationManager::Instance->vibration(5.0f, HapticFeedback::Medium);
    EXPECT_TRUE(Vibrations().empty());
    Flip(panel->vibrationToggle);
    vibrationManager::Instance->vibration(5.0f, HapticFeedback::Heavy);
    // A single 5 also shows that the two blocked requests were dropped, not held back until
    // vibration came on.
    EXPECT_EQ(Vibrations(), std::vector<std::int64_t>{5}) << "the next request after switching on vibrates";
}

TEST_F(SettingsTest, RequestsAreWholeMilliseconds) {
    Launch();
    // The fraction is cut off and not rounded, so 1.9 becomes 1. The negative and NaN requests
    // below add nothing; NaN has to be caught before the conversion, since turning it into an
    // integer is undefined in C++.
    SoundManager::Instance->PlayVibration(1.9f, HapticFeedback::Light);
    vibrationManager::Instance->vibration(2.0f, HapticFeedback::Light);
    SoundManager::Instance->PlayVibration(-3.0f, HapticFeedback::Light);
    SoundManager::Instance->PlayVibration(std::nanf(""), HapticFeedback::Light);
    EXPECT_EQ(Vibrations(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(SettingsTest, ASecondSoundManagerLeavesTheFirstInCharge) {
    Launch();
    SoundManager* first = SoundManager::Instance;
    engine.CreateGameObject("AnotherSound")->AddComponent<SoundManager>();
    // Instance must stay with the first component, or callers would switch to the later one
    // without notice.
    EXPECT_EQ(SoundManager::Instance, first);
}

}  // namespace
}  // namespace strata::test
