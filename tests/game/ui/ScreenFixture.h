/*
 * Builds a gameplay screen from scene JSON and gives tests the means to press it and read it back.
 * The constructor registers the recording shop and puts the test's device into the service hub
 * before a scene is loaded. LaunchScreen then adds the scene, loads it and takes the economy
 * manager and the screen from their Instance pointers, so gm and gui are null until it has run.
 * Tap sends touches through the input feed and the event system, while the small lookups read
 * panels, texts and the stack. The destructor undoes the shared state: scenes first, then the hub
 * and the static analytics callbacks.
 */
#pragma once
// A small gameplay screen for the screen's tests: the economy, an event system, and a canvas with
// the screen component, the HUD counters and upgrade buttons, the bonus row and one plain panel
// per pop-up (the shop records where it was scrolled). A device that records vibrations and the
// volume stands in for the phone.
#include "tests/game/economy/EconomyFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/UiAnalytics.h"
#include "services/ServiceHub.h"
#include "services/device/LocalDevice.h"

#include <string>
#include <vector>

namespace strata::test {

// A shop that remembers every scroll it was asked for.
class RecordingShop : public BasePanel {
public:
    std::vector<int> scrolls;
    // The request is just recorded, in call order, and not passed on to BasePanel, so tests can
    // compare the whole sequence.
    void ScrollToPosition(int position) override { scrolls.push_back(position); }
    // The string is the type name the scene JSON uses for the shop panel, so this must run before
    // LaunchScreen loads the scene.
    static void Reflect() { Registrar<RecordingShop, BasePanel>("RecordingShop"); }
};

class ScreenTest : public EconomyTest {
protected:
    ScreenTest() {
        RecordingShop::Reflect();
        ServiceHub::Reset();
        // The hub gets a plain pointer to a member of this fixture, so it may not be used once the
        // fixture is gone; the destructor's Reset sees to that.
        ServiceHub::Current().device = &device;
        AddEmptyWorld(0);
    }
    ~ScreenTest() override {
        // Scenes close first, while the hub still points at the device, so components that shut
        // down can still reach it. The device is a member and outlives this body.
        engine.CloseAllScenes();
        ServiceHub::Reset();
        // These callbacks are static and would outlast the test. One set by a test may capture its
        // fixture, as the upgrade tests do, and would then point at a destroyed object.
        UiAnalytics::upgradePressed = nullptr;
        UiAnalytics::levelAchieved = nullptr;
    }

    // A panel object: full screen, hidden, with its window as first child.
    static std::string Panel(const std::string& name, const std::string& type = "BasePanel") {
        // The panel starts inactive because the tests expect it hidden until it is opened, and
        // Card must stay the first child because the scale-in tests fetch it by index. The name
        // and type are pasted in as they are, so a quote or backslash in them would break the
        // JSON.
        return R"({"name": ")" + name + R"(", "active": false,
                   "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                  {"type": "Image"}, {"type": ")" +
               type + R"("}],
                   "children": [{"name": "Card", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [800, 800]}}]}]})";
    }
    static std::string UpgradeButton(const std::string& name, const std::string& op, double x) {
        // The click is wired by name to an operation on the canvas's GamePlayGui, so a tap runs
        // the same path as a player's press. The labels opt out of raycasts, or they could take
        // the touch meant for the button. The x values used below are -350, 0 and 350; with a
        // width of 300, neighbouring buttons stay 50 apart and a tap hits just one.
        return R"({"name": ")" + name + R"(",
                   "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [)" +
               std::to_string(x) + R"(, 200], "sizeDelta": [300, 300]}},
                                  {"type": "Image"},
                                  {"type": "Button", "fields": {"onClick": [{"target": "Canvas", "component": "GamePlayGui", "operation": ")" +
               op + R"("}]}}],
                   "children": [{"name": "Price", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"raycastTarget": false}}]},
                                {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"raycastTarget": false}}]}]})";
    }

    // Brings the screen up; `economyFields` go on the economy manager before it wakes.
    void LaunchScreen(const std::string& economyFields = "{}", const std::string& moreCanvasChildren = "") {
        // The scene text is joined from pieces: economyFields must be a complete JSON object, and
        // moreCanvasChildren follows the last panel directly, so it has to begin with a comma when
        // it is not empty.
        AddScene("Screen", R"([
          {"name": "GameManager", "components": [{"type": "GameManager", "fields": )" +
                               economyFields + R"(}]},
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Canvas",
           "components": [{"type": "Canvas"}, {"type": "RectTransform"},
             {"type": "GamePlayGui", "fields": {
               "levelUpPanel": "Canvas/LevelUpPanel", "shopPanel": "Canvas/ShopPanel", "settingPanel": "Canvas/SettingsPanel",
               "notEnoughPanel": "Canvas/NotEnoughPanel", "superBoosterPanel": "Canvas/SuperPanel", "speedBoosterPanel": "Canvas/SpeedPanel",
               "goldenDigPanel": "Canvas/GoldenPanel", "nextWorldPanel": "Canvas/NextWorldPanel", "vipPanel": "Canvas/VipPanel",
               "bonusesPanel": "Canvas/Bonuses", "otherObjectsToHide": ["Canvas/Hud"],
               "totalMoney": "Canvas/Hud/Money", "totalGems": "Canvas/Hud/Gems",
               "employeeEarningButton": "Canvas/Earning", "employeeSpeedButton": "Canvas/Speed", "employeeCountButton": "Canvas/Hire",
               "employeeEarningPriceText": "Canvas/Earning/Price", "employeeSpeedPriceText": "Canvas/Speed/Price",
               "employeeCountPriceText": "Canvas/Hire/Price", "employeeEarningLevelText": "Canvas/Earning/Level",
               "employeeSpeedLevelText": "Canvas/Speed/Level", "employeeCountLevelText": "Canvas/Hire/Level"}}],
           "children": [
             {"name": "Hud", "components": [{"type": "RectTransform"}],
              "children": [{"name": "Money", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                           {"name": "Gems", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
             )" + UpgradeButton("Earning", "UpdateEmployeeEarning", -350) +
                               "," + UpgradeButton("Speed", "UpdateEmployeeSpeed", 0) + "," +
                               UpgradeButton("Hire", "UpdateEmployeeCount", 350) + R"(,
             {"name": "Bonuses", "components": [{"type": "RectTransform"}]},
             )" + Panel("LevelUpPanel") +
                               "," + Panel("ShopPanel", "RecordingShop") + "," + Panel("SettingsPanel") + "," +
                               Panel("SuperPanel") + "," + Panel("SpeedPanel") + "," + Panel("GoldenPanel") + "," +
                               Panel("VipPanel") + "," + Panel("NextWorldPanel") + "," +
                               Panel("NotEnoughPanel", "NotEnoughPanel") + moreCanvasChildren + R"(
           ]}
        ])");
        Load("Screen");
        gm = GameManager::Instance;
        gui = GamePlayGui::Instance;
        // A failed ASSERT returns from this function only. When it is called from SetUp,
        // GoogleTest then skips the test body; a test that calls it in its own body carries on
        // with the null pointer.
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gui, nullptr);
    }

    // A finger down on the middle of a UI element and up the next frame, as the driver's press.
    void Tap(GameObject* element) {
        // The result is empty for an object without a screen position, and the check below stops
        // before it is dereferenced.
        auto at = EventSystem::ScreenCenterOf(element);
        ASSERT_TRUE(at.has_value()) << element->name << " is not a UI element";
        InputFeed::FeedTouches({Touch{0, *at, {0, 0}, TouchPhase::Began}});
        // The same finger id and position as the press make this a click and not a drag.
        InputFeed::FeedTouches({Touch{0, *at, {0, 0}, TouchPhase::Ended}});
        // One frame takes the press and one the release, so on return the click has been handled
        // and a bounce it started is already moving.
        Frames(2);
    }

    // The scene name is fixed, so paths resolve only in the scene that LaunchScreen adds.
    GameObject* At(const std::string& path) { return engine.ResolvePath("/Screen/" + path); }
    // The path must lead to an object with a Text component; neither lookup is checked for null.
    std::string TextAt(const std::string& path) { return At(path)->GetComponent<Text>()->text; }
    bool Shown(BasePanel* panel) const { return panel->gameObject->activeSelf(); }
    bool BonusesShown() const { return gui->bonusesPanel->activeSelf(); }
    // The cast holds because LaunchScreen gives ShopPanel the RecordingShop component.
    RecordingShop* Shop() const { return static_cast<RecordingShop*>(gui->shopPanel); }
    // Returns a copy with the top panel last, so a result kept by a test does not follow later
    // openings.
    std::vector<BasePanel*> Stack() const { return gui->uiStack(); }

    LocalDevice device;
    // Both pointers belong to the loaded scene. After CloseAllScenes they must not be used until
    // LaunchScreen has set them again.
    GameManager* gm = nullptr;
    GamePlayGui* gui = nullptr;
};

}  // namespace strata::test
