/*
 * Builds the gameplay scene once per test and gives the tests short ways to launch it, set prices,
 * store a leaving moment and find reward buttons. The constructor only registers prefabs, world
 * and scene; nothing is live until Launch loads the scene and fills the pointers that the other
 * helpers use. LeftAgo is the exception, as it needs only the store and the clock and belongs
 * before Launch.
 */
#pragma once
// The gameplay screen's reward panels as the game ships them (the prefabs of content/prefabs/
// rewards), an economy, a world manager for the golden effect, a wall clock moved by hand and
// a device that records vibrations.
#include "tests/game/economy/EconomyFixture.h"

#include "engine/time/WallClock.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/GoldenPanel.h"
#include "game/boosters/LevelUpPanel.h"
#include "game/boosters/OfflineBonusManager.h"
#include "game/economy/DataManager.h"
#include "game/mine/MiningManager.h"
#include "game/ui/GamePlayGui.h"
#include "services/ServiceHub.h"
#include "services/device/LocalDevice.h"

namespace strata::test {

class RewardsTest : public EconomyTest {
protected:
    RewardsTest() {
        // The engine and the service hub get the addresses of members of this fixture, so both
        // doubles have to be in place before a scene is loaded.
        engine.SetWallClock(&clock);
        ServiceHub::Reset();
        ServiceHub::Current().device = &device;
        for (const char* prefab : {"LevelUpPanel", "GoldenPanel", "OfflinePanel"})
            UseShipped(std::string("prefabs/rewards/") + prefab + ".json");
        AddEmptyWorld(0);
        // Fields link to objects by their path, so renaming an object breaks its link.
        // Canvas/GoldenDigPanel and Canvas/OfflineBonusManager are not spelled out here and have
        // to come from the prefabs. NotEnoughPanel starts inactive, so a test that finds it active
        // knows that something opened it.
        AddScene("Rewards", R"([
          {"name": "DataManager", "components": [{"type": "DataManager"}]},
          {"name": "GameManager", "components": [{"type": "GameManager"}]},
          {"name": "World", "components": [{"type": "LevelData"}, {"type": "MiningManager", "fields": {"levelData": "World"}}]},
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Haptics", "components": [{"type": "vibrationManager"}]},
          {"name": "Canvas",
           "components": [{"type": "Canvas"}, {"type": "RectTransform"},
                          {"type": "GamePlayGui", "fields": {"levelUpPanel": "Canvas/LevelUpPanel", "goldenDigPanel": "Canvas/GoldenDigPanel",
                                                             "notEnoughPanel": "Canvas/NotEnoughPanel", "bonusesPanel": "Canvas/BonusesPanel",
                                                             "offlineBonusManager": "Canvas/OfflineBonusManager"}}],
           "children": [
             {"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "HudScript"}]},
             {"name": "BonusesPanel", "components": [{"type": "RectTransform"}]},
             {"prefab": "rewards/LevelUpPanel"},
             {"prefab": "rewards/GoldenPanel"},
             {"prefab": "rewards/OfflinePanel"},
             {"name": "NotEnoughPanel", "active": false, "components": [{"type": "RectTransform"}, {"type": "BasePanel"}]}
           ]}
        ])");
    }
    ~RewardsTest() override {
        // Closing the scenes stores the leaving moment, which needs the clock, so it happens here
        // while the members still exist. The reset then drops the hub's pointer to the device.
        engine.CloseAllScenes();
        ServiceHub::Reset();
    }

    // A launch of the gameplay scene; its first frame has run.
    void Launch(int sessionCount = 2) {
        // Set before the scene loads, so its components already see the count as they start. The
        // default is 2 because a first session gets no offline offers.
        Preferences::Instance().Set_session_count(sessionCount);
        Load("Rewards");
        gm = GameManager::Instance;
        gui = GamePlayGui::Instance;
        // The argument true includes inactive objects, since a panel may be hidden at this point.
        offline = engine.FindObjectOfType<OfflineBonusManager>(true);
        levelUp = engine.FindObjectOfType<LevelUpPanel>(true);
        golden = engine.FindObjectOfType<GoldenPanel>(true);
        // A failure here leaves only Launch, not the calling test.
        ASSERT_TRUE(gm && gui && offline && levelUp && golden);
    }
    // The moment of leaving as a previous launch would have stored it.
    void LeftAgo(double seconds) {
        // A negative argument puts the moment ahead of the clock, as if the clock had been set
        // back since.
        Prefs::SetString(OfflineBonusManager::OfflineGetTimeString, clock.Now().AddSeconds(-seconds).ToRoundTrip());
    }
    void SetPrices(double hiring, double speed, double earning) {
        // The offers are built on the average of these three amounts.
        gm->currentEmployeeCountPrice = Money(hiring);
        gm->currentSpeedUpgradePrice = Money(speed);
        gm->currentEarningUpgradePrice = Money(earning);
    }
    RewardButton* ButtonOf(RewardType type) {
        // Inactive buttons are searched too, and the first match wins; null means that no button
        // has this type.
        for (RewardButton* b : engine.FindObjectsOfType<RewardButton>(true))
            if (b->myRewardType == type) return b;
        return nullptr;
    }
    // A reward button of any kind, on an object of its own.
    RewardButton* NewButton(RewardType type) {
        auto* b =
            engine.CreateGameObject("Reward" + std::to_string(static_cast<int>(type)))->AddComponent<RewardButton>();
        b->myRewardType = type;
        return b;
    }
    bool OfferShown() const { return offline->isOfferOpen(); }
    double Money_(const Money& m) const { return m.Purge(); }
    std::vector<std::int64_t> Vibrations() const {
        std::vector<std::int64_t> out;
        // Lists the pulse lengths in milliseconds, covering the whole test and not just the last
        // action.
        for (const auto& v : device.Vibrations()) out.push_back(v.ms);
        return out;
    }

    ManualWallClock clock;
    LocalDevice device;
    GameManager* gm = nullptr;
    GamePlayGui* gui = nullptr;
    OfflineBonusManager* offline = nullptr;
    LevelUpPanel* levelUp = nullptr;
    GoldenPanel* golden = nullptr;
};

}  // namespace strata::test
