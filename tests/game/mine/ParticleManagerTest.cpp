// The effect pools: made once, used in turn, never grown.
#include "MineFixture.h"

#include "engine/graphics/Graphics.h"

using namespace strata;
using namespace strata::test;

namespace {

// The tests launch without miners, because a miner at work could take entries from the pools and
// shift the indices checked here.
class ParticleManagerTest : public MineTest {
protected:
    ParticleManager& Effects() { return *ParticleManager::Instance; }
};

TEST_F(ParticleManagerTest, PoolsAreMadeOnceAsHiddenChildren) {
    Launch(0);
    EXPECT_EQ(Effects().stonePool().size(), 50u);
    EXPECT_EQ(Effects().earningPool().size(), 50u);
    EXPECT_EQ(Effects().starPool().size(), 10u);
    for (GameObject* chip : Effects().stonePool()) {
        EXPECT_FALSE(chip->activeSelf());
        EXPECT_EQ(chip->transform.parent(), Effects().transform);
    }
}

// The pool is used as a ring. Calls 0 to 49 fill it, and call 50 comes back to entry 0, which
// moves to x = 50, while entry 1 keeps its x = 1 from the first round.
TEST_F(ParticleManagerTest, TheFiftyFirstStoneHitReusesTheFirstChip) {
    Launch(0);
    for (int i = 0; i < 51; ++i) Effects().ShowStoneParticle(Vector3(static_cast<float>(i), 0, 0));
    const auto& pool = Effects().stonePool();
    EXPECT_EQ(pool.size(), 50u);
    EXPECT_EQ(pool[0]->transform.position(), Vector3(50, 0, 0));
    EXPECT_EQ(pool[1]->transform.position(), Vector3(1, 0, 0));
    EXPECT_TRUE(pool[0]->activeSelf());
    Seconds(1);
    EXPECT_FALSE(pool[0]->activeSelf()) << "a chip burst hides when its effect is over";
}

// The text shows the credit after the golden factor: 500 as it is, then 500 * 4 = 2000, shortened
// to 2.0K and turned red.
TEST_F(ParticleManagerTest, AnEarningPopUpShowsTheTripsCreditAndFloatsAway) {
    Launch(0);
    Effects().ShowEarningCount(Vector3(1, 2, 3));
    GameObject* popUp = Effects().earningPool()[0];
    auto* text = popUp->GetComponent<TextMesh>();
    EXPECT_EQ(text->text, "+500");
    EXPECT_EQ(text->color, Color::White());
    Seconds(0.5);
    EXPECT_GT(popUp->transform.position().y, 2.9f);
    Seconds(0.6);
    EXPECT_FALSE(popUp->activeSelf());

    // Sets the economy's fields directly, so only the pop-up is tested and no golden timer starts.
    Economy().isGoldenEffectEnable = true;
    Economy().goldenEarningFactor = 4;
    Effects().ShowEarningCount(Vector3(0, 0, 0));
    text = Effects().earningPool()[1]->GetComponent<TextMesh>();
    EXPECT_EQ(text->text, "+2.0K");
    EXPECT_EQ(text->color, (Color{1, 0, 0, 1}));
}

// Both lists share one cursor. The first call shows full[0] and moves on to 1, which is beyond the
// smaller list's single entry, so that call wraps around. The third call therefore starts at
// full[0] again; separate cursors would have shown full[1].
TEST_F(ParticleManagerTest, GemFlightsTakeTheFullOrTheSmallerListInTurn) {
    Launch(0);
    std::vector<GameObject*> full, less;
    for (int i = 0; i < 3; ++i) full.push_back(engine.CreateGameObject("Gems" + std::to_string(i)));
    less.push_back(engine.CreateGameObject("GemsLess"));
    for (GameObject* g : full) g->SetActive(false);
    less[0]->SetActive(false);
    Effects().moveAbleGems = full;
    Effects().moveAbleGemsLess = less;
    Effects().ShowMoveAbleGems(false);
    Effects().ShowMoveAbleGems(true);
    EXPECT_TRUE(full[0]->activeSelf());
    EXPECT_TRUE(less[0]->activeSelf());
    EXPECT_FALSE(full[1]->activeSelf());
    // Hidden by hand, so that the next call has to switch it on again to pass.
    full[0]->SetActive(false);
    Effects().ShowMoveAbleGems(false);
    EXPECT_TRUE(full[0]->activeSelf()) << "the smaller list's turn took the shared cursor back to 0";
    EXPECT_FALSE(full[1]->activeSelf());
}

// Goes through the economy and not the particle manager. Only the smaller list is filled, so the
// flight must come from there.
TEST_F(ParticleManagerTest, AGemCreditOfTheEconomyShowsItsFlight) {
    Launch(0);
    GameObject* less = engine.CreateGameObject("GemsLess");
    less->SetActive(false);
    Effects().moveAbleGemsLess = {less};
    Economy().UpdateDiamonds(3, true);
    EXPECT_TRUE(less->activeSelf());
}

// Three bursts are asked for but only two exist, so the count has to stop at the end of the list.
TEST_F(ParticleManagerTest, ACoinRewardShowsTheFirstBurstsAndOneFlight) {
    Launch(0);
    std::vector<GameObject*> bursts{engine.CreateGameObject("Burst0"), engine.CreateGameObject("Burst1")};
    GameObject* flight = engine.CreateGameObject("Flight");
    for (GameObject* g : {bursts[0], bursts[1], flight}) g->SetActive(false);
    Effects().coinsParticles = bursts;
    Effects().moveAbleCoins = {flight};
    Effects().ShowCoinsParticle(3);
    EXPECT_TRUE(bursts[0]->activeSelf() && bursts[1]->activeSelf() && flight->activeSelf());
}

}  // namespace
