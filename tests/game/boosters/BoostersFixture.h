#pragma once
// The economy with the booster components on an engine driven by hand, and a wall clock that
// moves with the frames (as a device's does) or jumps (time away, a clock set back).
#include "tests/game/economy/EconomyFixture.h"

#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/SpeedBoosterTimer.h"
#include "game/economy/DataManager.h"

#include <string>

namespace strata::test {

class BoostersTest : public EconomyTest {
protected:
    BoostersTest() {
        engine.SetWallClock(&clock);
        UseShipped("prefabs/boosters/BoosterTimer.json");
    }
    ~BoostersTest() override {
        // The scenes save as they close; they must find this clock still there.
        engine.CloseAllScenes();
        engine.SetWallClock(nullptr);
    }

    // Frames of `dt` seconds, the wall clock moving along with them.
    void Play(double seconds, double dt = 0.25) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            clock.Advance(dt);
            engine.Frame(dt);
        }
    }
    void PlayFrames(int n, double dt = 1.0 / 30.0) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(dt);
            engine.Frame(dt);
        }
    }

    // A gameplay scene with the booster prefabs where the shipped scene places them, the screen's
    // three offer buttons standing in the bonus column; loaded with Load("GamePlay").
    void AddBoosterScene() {
        for (const char* name : {"BoosterTimerStrip", "ShopPanel", "SpeedPanel", "PermanentEarning"})
            UseShipped(std::string("prefabs/boosters/") + name + ".json");
        UseShipped("anim/Miner.json");
        AddEmptyWorld(0);
        auto offer = [](const std::string& name, const std::string& kind) {
            return R"({"name": ")" + name +
                   R"(", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "ButtonScript", "fields": {"currentBooster": ")" +
                   kind + R"("}}]})";
        };
        AddScene("GamePlay", R"([
          {"name": "DataManager", "components": [{"type": "DataManager"}]},
          {"name": "GameManager", "components": [{"type": "GameManager"}]},
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
           "children": [
             {"prefab": "boosters/BoosterTimerStrip", "name": "BoosterStrip"},
             {"prefab": "boosters/PermanentEarning", "name": "PermanentBadge"},
             {"name": "BonusesPanel", "components": [{"type": "RectTransform"}], "children": [)" +
                                 offer("GoldenButton", "Golden") + "," + offer("SpeedButton", "Speed") + "," +
                                 offer("SuperButton", "Super") + R"(]},
             {"prefab": "boosters/ShopPanel", "name": "ShopPanel"},
             {"prefab": "boosters/SpeedPanel", "name": "SpeedBoosterPanel"}]}])");
    }

    // The game leaves the screen and the process ends: everything closes and saves.
    void CloseGame() {
        engine.ApplicationQuit();
        engine.CloseAllScenes();
        store.Save();
        store.Reload();
        Preferences::ResetInstanceForTests();
    }

    GameManager* Economy(int gems = 0) {
        if (!DataManagerPresent()) engine.CreateGameObject("DataManager")->AddComponent<DataManager>();
        GameManager* gm = NewManager();
        gm->totalDiamonds = gems;
        return gm;
    }

    // A UI object under `parent` with a text or an image, for the fields the components show.
    Text* NewText(const std::string& name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent)->AddComponent<Text>();
    }
    Image* NewImage(const std::string& name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent)->AddComponent<Image>();
    }

    // The booster manager with the shop's default table and every screen object it shows.
    struct ManagerParts {
        BoosterManager* manager = nullptr;
        GameObject* strip = nullptr;
        GameObject* popup = nullptr;
        GameObject* collect = nullptr;
    };
    ManagerParts Manager() {
        ManagerParts p;
        GameObject* go = engine.CreateGameObject("BoosterManager");
        p.manager = go->AddComponent<BoosterManager>();
        BoosterManager& m = *p.manager;
        m.boosterGemsRequired = {20, 50, 150, 500, 500, 1000};
        m.boosterTime = {2, 5, 15, 60, 30, 30};
        m.boosterFactor = {2, 2, 3, 3, 4, 5};
        m.boosterIcon = {"x2", "x2", "x3", "x3", "x4", "x5"};
        m.headerBoosterIcon = {"h2", "h2", "h3", "h3", "h4", "h5"};
        m.jumpTime = {30, 60, 120};
        m.timeWarpGemsRequired = {20, 40, 80};
        p.strip = engine.CreateGameObject("TimerStrip", &go->transform);
        p.strip->transform.localPosition.y = BoosterManager::kStripHidden;
        m.timerPanel = p.strip;
        m.timerText = NewText("Time", &p.strip->transform);
        m.multiplierBoosterText = NewText("Factor", &p.strip->transform);
        m.headerIconImage = NewImage("Icon", &p.strip->transform);
        p.popup = engine.CreateGameObject("BoosterPanel", &go->transform);
        p.popup->SetActive(false);
        m.boosterPanel = p.popup;
        m.iconImage = NewImage("Icon", &p.popup->transform);
        p.collect = engine.CreateGameObject("TimeRewardPanel", &go->transform);
        p.collect->SetActive(false);
        m.timeRewardPanel = p.collect;
        m.timeTextAmount = NewText("Amount", &p.collect->transform);
        m.timeWarp30 = NewText("Cash30", &go->transform);
        m.timeWarp60 = NewText("Cash60", &go->transform);
        m.timeWarp120 = NewText("Cash120", &go->transform);
        return p;
    }

    // The countdown of one running factor, or null.
    SpeedBoosterTimer* Countdown(int factor) const {
        for (SpeedBoosterTimer* t : engine.FindObjectsOfType<SpeedBoosterTimer>(true))
            if (t->boosterToAdd == factor && !t->gameObject->IsDestroyed()) return t;
        return nullptr;
    }
    int LiveCountdowns() const {
        int n = 0;
        for (SpeedBoosterTimer* t : engine.FindObjectsOfType<SpeedBoosterTimer>(true))
            if (!t->gameObject->IsDestroyed()) ++n;
        return n;
    }

    ManualWallClock clock{DateTime::FromLocal(DateFields{2026, 3, 14, 9, 30, 0}, 60)};

private:
    bool DataManagerPresent() const { return engine.FindObjectOfType<DataManager>(true) != nullptr; }
};

}  // namespace strata::test
