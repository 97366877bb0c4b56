/*
 * Plays the change from one world to the next on the shipped scenes: the button moves the world
 * index on, ResetScene clears the progress of the old mine, and the gameplay scene returns with
 * the new world. Money and upgrades must survive while layer keys and the crew are reset. The
 * change spreads over several frames, so the helpers step through it and check the active scene on
 * the way. GameManager is looked up again after each change, because the gameplay scene is loaded
 * anew.
 */
#include "EconomyFixture.h"

#include "engine/ui/EventSystem.h"
#include "game/economy/DataManager.h"
#include "game/economy/LoadingAnimation.h"
#include "game/ui/GamePlayGui.h"

#include <filesystem>

namespace strata::test {
namespace {

class WorldChangeTest : public EconomyTest {
protected:
    WorldChangeTest() {
        UseShippedScenes();
        // An empty stand-in for every world the game ships, as many as the gameplay scene counts.
        const std::filesystem::path worlds = std::filesystem::path(STRATA_SOURCE_DIR) / "content/worlds";
        // Counts upward until the first missing file, so the numbering must have no gaps: files 0
        // to 3 give four worlds, but without World_1 only world 0 would be added.
        for (int i = 0; std::filesystem::exists(worlds / ("World_" + std::to_string(i) + ".json")); ++i)
            AddEmptyWorld(i);
    }
    // The static pointer would otherwise carry over into the next test.
    ~WorldChangeTest() override { LoadingScene::Instance = nullptr; }

    // Launch as the device would, up to the world in place.
    void Launch() {
        Load("singletonScene");
        // Just over the five seconds that the start-up holds the gameplay scene back; the two
        // frames after it let the world arrive.
        Run(5.2, 0.1);
        Frames(2);
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(ActiveScene(), "GamePlay");
        ASSERT_TRUE(GameManager::Instance && GameManager::Instance->isLoadingDone);
    }
    // The next-world button, then frames until the gameplay scene is back with its world.
    void NextWorld() {
        GamePlayGui::Instance->NextWorldButtonClick();
        EXPECT_TRUE(LoadingAnimation::Instance->pnLoading->activeSelf()) << "the overlay covers the change";
        // One frame is enough to reach the reset scene; the three further down bring the gameplay
        // scene back.
        Frames(1);
        ASSERT_EQ(ActiveScene(), "ResetScene");
        EXPECT_TRUE(LoadingAnimation::Instance->pnLoading->activeSelf());
        Frames(3);
        ASSERT_EQ(ActiveScene(), "GamePlay");
    }
};

TEST_F(WorldChangeTest, ResetClearsOnlyTheLayerKeysThatExist) {
    // Only some of the keys are created, so the loop below can tell a key that was reset from one
    // that the reset wrongly added.
    for (int n : {0, 3, 7}) store.SetInt(DataManager::LastWorkingIndexKey(n), 5);
    for (int n : {1, 2}) store.SetInt(DataManager::IsLayerUnlockedKey(n), 1);
    store.SetInt("LastWorkingIndex8", 4);  // past the last layer the reset knows
    store.SetInt("CurrentWorldIndex", 1);
    store.SetInt("TotalEmployeesUnlocked", 4);
    Load("ResetScene");
    // The reset covers layers 0 to 7. A key that existed stays and is stored as 0, and a key that
    // did not exist is not created.
    for (int n = 0; n < 8; ++n) {
        bool lastWorked = n == 0 || n == 3 || n == 7;
        bool unlocked = n == 1 || n == 2;
        EXPECT_EQ(store.HasKey(DataManager::LastWorkingIndexKey(n)), lastWorked) << n;
        EXPECT_EQ(store.HasKey(DataManager::IsLayerUnlockedKey(n)), unlocked) << n;
        if (lastWorked) {
            EXPECT_EQ(store.Persisted().at(DataManager::LastWorkingIndexKey(n)), PrefValue::Int(0)) << n;
        }
        if (unlocked) {
            EXPECT_EQ(store.Persisted().at(DataManager::IsLayerUnlockedKey(n)), PrefValue::Int(0)) << n;
        }
    }
    EXPECT_EQ(store.GetInt("LastWorkingIndex8"), 4);
    // The crew is left alone here because the world index is 1; at index 0 the reset sets it to
    // 10.
    EXPECT_EQ(store.GetInt("TotalEmployeesUnlocked"), 4);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

TEST_F(WorldChangeTest, BackAtTheFirstWorldTheCrewIsTen) {
    store.SetInt("CurrentWorldIndex", 0);
    store.SetInt("TotalEmployeesUnlocked", 3);
    Load("ResetScene");
    EXPECT_EQ(store.GetInt("TotalEmployeesUnlocked"), 10);
}

TEST_F(WorldChangeTest, EveryWorldInTurnThenBackToZeroKeepingMoneyAndUpgrades) {
    Launch();
    GameManager* gm = GameManager::Instance;
    // Enough money to pay for the earning upgrade on the next line, so that there is an upgrade to
    // carry over.
    gm->totalMoney = Money(1.0, MoneyPrefix::M);
    gm->UpdateEmployeeEarning();
    // Taken after the purchase, since these are the amounts that must come through each change.
    Money money = gm->totalMoney;
    Money earningPrice = gm->currentEarningUpgradePrice;
    store.SetInt("LastWorkingIndex0", 6);

    NextWorld();
    Frames(2);
    // The old pointer belongs to the gameplay scene that was closed, so the manager has to be
    // fetched again.
    gm = GameManager::Instance;
    EXPECT_EQ(gm->currentWorldIndex, 1);
    EXPECT_EQ(store.Persisted().at("CurrentWorldIndex"), PrefValue::Int(1));
    EXPECT_NE(engine.ResolvePath("World_1"), nullptr);
    EXPECT_EQ(engine.ResolvePath("World_0"), nullptr);
    EXPECT_FALSE(LoadingAnimation::Instance->pnLoading->activeSelf());
    EXPECT_EQ(gm->totalMoney.Purge(), money.Purge());
    EXPECT_EQ(gm->currentEarningUpgradePrice.Purge(), earningPrice.Purge());
    EXPECT_EQ(gm->earningIndex, 2);
    EXPECT_EQ(store.GetInt("LastWorkingIndex0"), 0);
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 1);

    // On through the other worlds the game ships, each loaded in its turn.
    const int worlds = gm->maxWorlds;
    for (int w = 2; w < worlds; ++w) {
        NextWorld();
        Frames(2);
        gm = GameManager::Instance;
        EXPECT_EQ(gm->currentWorldIndex, w);
        EXPECT_NE(engine.ResolvePath("World_" + std::to_string(w)), nullptr);
        EXPECT_EQ(gm->totalMoney.Purge(), money.Purge());
    }

    // The loop ends at index worlds - 1, so this press wraps round to 0; with four worlds that is
    // 3 to 0.
    NextWorld();
    Frames(2);
    gm = GameManager::Instance;
    EXPECT_EQ(gm->currentWorldIndex, 0);
    EXPECT_NE(engine.ResolvePath("World_0"), nullptr);
    EXPECT_EQ(gm->totalEmployeesUnlocked(), 10);
    EXPECT_EQ(gm->totalMoney.Purge(), money.Purge());
}

TEST_F(WorldChangeTest, TheButtonOfTheNextWorldPanelMovesOn) {
    Launch();
    GamePlayGui::Instance->ShowNextWorldPanel();
    GameObject* button = engine.ResolvePath("/GamePlay/Canvas/NextWorldPanel/NextWorldButton");
    ASSERT_NE(button, nullptr);
    auto at = EventSystem::ScreenCenterOf(button);
    ASSERT_TRUE(at.has_value());
    // A click needs both the press and the release, at the same point and with the same finger id.
    InputFeed::FeedTouches({Touch{0, *at, {0, 0}, TouchPhase::Began}});
    InputFeed::FeedTouches({Touch{0, *at, {0, 0}, TouchPhase::Ended}});
    Frames(2);
    EXPECT_EQ(GameManager::Instance->currentWorldIndex, 1);
    Frames(4);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    // Checked a second time after the gameplay scene is back, so that one tap cannot count twice.
    EXPECT_EQ(GameManager::Instance->currentWorldIndex, 1);
}

TEST_F(WorldChangeTest, ASecondPressBeforeTheResetDoesNotSkipAWorld) {
    Launch();
    GamePlayGui::Instance->NextWorldButtonClick();
    // No frame has run since the first press, so the change is still pending. The index already
    // stands at 1 and must not go to 2.
    GamePlayGui::Instance->NextWorldButtonClick();
    EXPECT_EQ(GameManager::Instance->currentWorldIndex, 1);
    Frames(4);
    EXPECT_EQ(GameManager::Instance->currentWorldIndex, 1);
}

TEST_F(WorldChangeTest, WithoutTheResetScenePlayStaysInTheWorld) {
    Launch();
    // Takes the scene file away, so the change cannot go ahead: the index must be 0 and the
    // overlay hidden again.
    content.files.erase("scenes/ResetScene.json");
    GamePlayGui::Instance->NextWorldButtonClick();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_EQ(GameManager::Instance->currentWorldIndex, 0);
    EXPECT_FALSE(LoadingAnimation::Instance->pnLoading->activeSelf());
    EXPECT_TRUE(Logged("Next world: the reset scene could not be opened; staying in world 0"));
    // Once the scene is back, the button works again.
    UseShipped("scenes/ResetScene.json");
    NextWorld();
    Frames(2);
    EXPECT_EQ(GameManager::Instance->currentWorldIndex, 1);
}

TEST_F(WorldChangeTest, TheNextWorldPanelOpensOverTheMineAndHidesTheHud) {
    Launch();
    GamePlayGui* gui = GamePlayGui::Instance;
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->nextWorldPanel, nullptr);
    gui->ShowNextWorldPanel();
    EXPECT_TRUE(gui->nextWorldPanel->gameObject->activeSelf());
    EXPECT_FALSE(engine.ResolvePath("/GamePlay/Canvas/Hud")->activeSelf());
    EXPECT_FALSE(gui->bonusesPanel->activeSelf());
    EXPECT_EQ(gui->uiStack().size(), 1u);
    EXPECT_TRUE(gui->isOtherPanelOpen);
    // The speed booster's start closes its panel; with another panel on top it stays unopened.
    gui->ShowPopUp(gui->speedBoosterPanel);
    EXPECT_FALSE(gui->speedBoosterPanel->gameObject->activeSelf());
    // Closing the only panel empties the stack and brings the bonuses back.
    gui->nextWorldPanel->ClosePanel();
    EXPECT_TRUE(gui->bonusesPanel->activeSelf());
    EXPECT_TRUE(gui->uiStack().empty());
}

TEST_F(WorldChangeTest, TheSpeedBoosterClosesItsOfferPanel) {
    Launch();
    GamePlayGui* gui = GamePlayGui::Instance;
    gui->ShowPopUp(gui->speedBoosterPanel);
    ASSERT_TRUE(gui->speedBoosterPanel->gameObject->activeSelf());
    // The manager, not the panel, starts the booster, so this checks that it also closes the offer
    // in the interface.
    GameManager::Instance->ActivateSpeedBooster();
    EXPECT_FALSE(gui->speedBoosterPanel->gameObject->activeSelf());
    EXPECT_TRUE(gui->uiStack().empty());
    EXPECT_TRUE(gui->bonusesPanel->activeSelf());
}

}  // namespace
}  // namespace strata::test
