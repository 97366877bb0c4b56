#include "BoostersFixture.h"

#include "game/ads/AdsManager.h"
#include "game/ads/RewardButton.h"
#include "game/boosters/InGameBooster.h"
#include "game/ui/ButtonScript.h"

#include <functional>

namespace strata::test {
namespace {

// The offers need a rewarded video: an ad manager that never starts, holding one reward button
// whose loaded flag the test sets.
class InGameBoosterTest : public BoostersTest {
protected:
    InGameBoosterTest() {
        AddBoosterScene();
        GameObject* ads = engine.CreateGameObject("Ads");
        ads->SetActive(false);
        engine.DontDestroyOnLoad(ads);
        AdsManager::Instance = ads->AddComponent<AdsManager>();
        video = ads->AddComponent<RewardButton>();
        buttons.push_back(video);
        AdsManager::Instance->allRewardButtons = &buttons;
    }
    ~InGameBoosterTest() override {
        AdsManager::Instance = nullptr;
        engine.CloseAllScenes();
    }

    // Game time at which a bonus button shows, or -1 when none does within `seconds`.
    double RunUntilShown(double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            PlayFrames(1, kDt);
            if (Shown()) return engine.time();
        }
        return -1.0;
    }
    ButtonScript* Shown() const {
        for (ButtonScript* b : engine.FindObjectsOfType<ButtonScript>(true))
            if (b->gameObject->activeSelf()) return b;
        return nullptr;
    }

    static constexpr double kDt = 0.1;
    RewardButton* video = nullptr;
    std::vector<RewardButton*> buttons;
};

TEST_F(InGameBoosterTest, TheFirstOfferComesSeventyFiveSecondsIntoTheRun) {
    video->rvLoaded = true;
    Load("GamePlay");
    double shown = RunUntilShown(100);
    EXPECT_NEAR(shown, 75.0, 0.15);
    EXPECT_TRUE(InGameBooster::Flags().lastEnabled);
    EXPECT_FALSE(InGameBooster::Flags().flagDelay);
}

TEST_F(InGameBoosterTest, OffersFollowAtLeastFortyFiveSecondsApartOnceTheLastOneRanOut) {
    video->rvLoaded = true;
    Load("GamePlay");
    double first = RunUntilShown(100);
    ASSERT_GT(first, 0);
    ButtonScript* button = Shown();
    button->ShowBoosterPanel();  // pressed at once: hidden, but the next offer waits for its drain
    Play(14.5, kDt);
    EXPECT_FALSE(InGameBooster::Flags().flagDelay);
    Play(1.0, kDt);
    EXPECT_TRUE(InGameBooster::Flags().flagDelay);
    double second = RunUntilShown(100);
    EXPECT_NEAR(second - first, 45.0, 0.15);
}

TEST_F(InGameBoosterTest, WithoutALoadedVideoNoOfferShows) {
    Load("GamePlay");
    EXPECT_LT(RunUntilShown(200), 0);
    video->rvLoaded = true;
    EXPECT_GT(RunUntilShown(1), 0);
}

TEST_F(InGameBoosterTest, BonusesSwitchedOffRemotelyNeverShow) {
    Preferences& prefs = Preferences::Instance();
    prefs.Set_bonus_golden(0);
    prefs.Set_bonus_speed(0);
    prefs.Set_bonus_super(0);
    video->rvLoaded = true;
    Load("GamePlay");
    EXPECT_TRUE(InGameBooster::Instance->inLoopBonuses.empty());
    EXPECT_LT(RunUntilShown(200), 0);
}

TEST_F(InGameBoosterTest, OnlyTheBonusesLeftOnTakePart) {
    Preferences::Instance().Set_bonus_golden(0);
    Preferences::Instance().Set_bonus_super(0);
    video->rvLoaded = true;
    Load("GamePlay");
    ASSERT_EQ(InGameBooster::Instance->inLoopBonuses.size(), 1u);
    EXPECT_EQ(InGameBooster::Instance->inLoopBonuses[0]->currentBooster, BoosterType::Speed);
    RunUntilShown(100);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->gameObject->name, "SpeedButton");
}

TEST_F(InGameBoosterTest, AReloadWhileAnOfferShowsArmsTheNextOne) {
    video->rvLoaded = true;
    Load("GamePlay");
    ASSERT_GT(RunUntilShown(100), 0);
    // The new world's scene: the showing button went with the old one, so its drain never
    // re-arms the offers; the new scene arms them itself, and its first offer is due at once.
    Load("GamePlay");
    Frames(1);
    EXPECT_NE(Shown(), nullptr);
    EXPECT_FALSE(InGameBooster::Flags().sessionCheck);
}

TEST_F(InGameBoosterTest, AReloadBeforeTheFirstArmingKeepsItsTime) {
    video->rvLoaded = true;
    Load("GamePlay");
    Play(20, kDt);
    Load("GamePlay");
    double shown = RunUntilShown(100);
    EXPECT_NEAR(shown, 75.0, 0.25);
}

TEST_F(InGameBoosterTest, TheFlagsBelongToOneRunOfTheApplication) {
    InGameBooster::Flags().sessionCheck = false;
    InGameBooster::Flags().lastEnabled = true;
    Engine next(EngineOptions{&content});
    next.MakeCurrent();
    EXPECT_TRUE(InGameBooster::Flags().sessionCheck);
    EXPECT_FALSE(InGameBooster::Flags().lastEnabled);
    engine.MakeCurrent();
    EXPECT_FALSE(InGameBooster::Flags().sessionCheck);
}

}  // namespace
}  // namespace strata::test
