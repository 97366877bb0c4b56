// The world and its layers: fracturing, restoring, breakable pieces, completion, the golden
// effect, the release queue and the outer-stone keys.
#include "MineFixture.h"

#include "engine/physics/SphereCollider.h"
#include "game/mine/ChunkScript.h"
#include "game/mine/LevelCompleteTrigger.h"
#include "game/mine/LevelData.h"
#include "game/mine/StoneScript.h"

#include <ostream>
#include <set>

using namespace strata;
using namespace strata::test;

namespace {

// Each test calls Launch or sets store keys first, because the managers read the store as they
// start. The helpers then drive pieces, triggers and layers directly, so a count changes through
// the call under test and not through a miner who happens to be nearby.
class LayerTest : public MineTest {
protected:
    // A collider with a tag, for touching pieces and triggers by hand (never enabled, so the
    // physics step does not see it).
    Collider& Toucher(const std::string& tag) {
        GameObject* go = engine.CreateGameObject(tag + "Toucher");
        go->tag = tag;
        auto* c = go->AddComponent<SphereCollider>();
        c->SetEnabled(false);
        return *c;
    }
    // Adding a negated bool counts one for each inactive object. activeSelf is the object's own
    // flag, so a hidden parent would not change the number.
    static int Hidden(const std::vector<GameObject*>& stones) {
        int n = 0;
        for (GameObject* s : stones) n += !s->activeSelf();
        return n;
    }
    // Collects from the transform's children and not from layer.stoneScript, because
    // FractureObject takes used stones out of that list. Hidden stones remain children, so they
    // can still be counted after a fracture.
    std::vector<GameObject*> StoneObjects(int layer) {
        std::vector<GameObject*> out;
        for (Transform* t : Layer(layer).transform->children())
            if (t->gameObject()->GetComponent<StoneScript>()) out.push_back(t->gameObject());
        return out;
    }
};

// Each call uses up two stones, or whatever is left: 3 stones go to 1 and then to 0, while the
// models go from 2 to 3. The stones are hidden, not destroyed, which is why all three are still
// found among the children.
TEST_F(LayerTest, ThreeStonesFracturedTwiceGiveThreeModelsAndDestroyNone) {
    Launch();
    LayerScript& layer = Layer(1);
    ASSERT_EQ(layer.stoneScript.size(), 3u);
    layer.FractureObject();
    EXPECT_EQ(layer.chunksList.size(), 2u);
    EXPECT_EQ(layer.stoneScript.size(), 1u);
    layer.FractureObject();
    EXPECT_EQ(layer.chunksList.size(), 3u);
    EXPECT_TRUE(layer.stoneScript.empty());
    EXPECT_EQ(Hidden(StoneObjects(1)), 3);
    // Nothing left to break: only the oldest-model rule runs, and 3 models are below it.
    layer.FractureObject();
    EXPECT_EQ(layer.chunksList.size(), 3u);
}

// The sizes show the limit at work. The second call takes 2 models to 4, then each later call adds
// two and drops one: 4 to 5, 5 to 6, 6 to 7. Five calls use 10 of the layer's 12 stones, so 2
// remain.
TEST_F(LayerTest, FiveFracturesOfALongLayerKeepSevenModels) {
    Launch();
    LayerScript& layer = Layer(0);
    // The first start of the world already fractured layer 0 once.
    std::vector<std::size_t> sizes{layer.chunksList.size()};
    // By id: the object itself is freed once destroyed.
    const std::uint64_t oldest = layer.chunksList.front()->instanceId();
    for (int call = 2; call <= 5; ++call) {
        layer.FractureObject();
        sizes.push_back(layer.chunksList.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 4, 5, 6, 7}));
    // Gives the engine a frame to carry out the destruction before the id is looked up.
    Steps(1);
    EXPECT_EQ(engine.FindById(oldest), nullptr) << "the oldest model is destroyed";
    EXPECT_EQ(layer.stoneScript.size(), 2u);
}

// An id without a model still costs the stone its turn. The call takes two of six stones from the
// list, leaving 4, but adds only one model, and the stone that could not be replaced remains
// visible.
TEST_F(LayerTest, ModelsTakeTheStonesPlaceAndAnUnknownIdIsUsedUpQuietly) {
    Launch();
    LayerScript& layer = Layer(2);
    std::vector<GameObject*> stones = StoneObjects(2);
    layer.FractureObject();  // stone 0 has id 9: no such model; stone 1 becomes one
    ASSERT_EQ(layer.chunksList.size(), 1u);
    EXPECT_TRUE(stones[0]->activeSelf()) << "a stone without a model stays as it is";
    EXPECT_FALSE(stones[1]->activeSelf());
    GameObject* model = layer.chunksList[0];
    EXPECT_EQ(model->name, "BreakableStone_0");
    EXPECT_EQ(model->transform.parent(), World().transform);
    EXPECT_LT(math::Distance(model->transform.position(), stones[1]->transform.position()), 1e-5f);
    EXPECT_EQ(layer.stoneScript.size(), 4u);
    // GetStone answers null for ids outside its models, above as well as below the range.
    // FractureObject relies on such an answer to leave a stone alone.
    EXPECT_EQ(World().GetStone(4), nullptr);
    EXPECT_EQ(World().GetStone(-1), nullptr);
}

// Saved working index -> restored index, stones hidden without a model, stones left.
struct RestoreCase {
    int stored;
    int workingIndex;
    // Leaves out the two stones that the start of the world breaks on top of the restored ones;
    // the test adds those itself.
    int hidden;
};
// GoogleTest finds this overload by argument type and uses it to name the parameter in failure
// messages.
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << "stored " << c.stored << ", working index " << c.workingIndex;
}

// Uses WithParamInterface and not TestWithParam, because LayerTest already brings in the
// ::testing::Test base and a second one would be ambiguous.
class RestoreTest : public LayerTest, public ::testing::WithParamInterface<RestoreCase> {};

// Progress is rounded down to whole steps of four. A stored 9 gives 9 / 4 = 2 steps and the
// working index 2 * 4 - 1 = 7; a stored 6 gives 1 step and index 3. Below 4 there is no full step,
// and the index stays at 0 instead of becoming -1.
TEST_P(RestoreTest, ALayerComesBackAtItsLastChunkStep) {
    const RestoreCase c = GetParam();
    store.SetInt("FirstTimePlayWorkerManager_Test", 1);
    store.SetInt("IsLayerUnlocked0", 1);
    store.SetInt("LastWorkingIndex0", c.stored);
    Launch();
    EXPECT_EQ(Workers().lastWorkingIndex[0], c.workingIndex);
    LayerScript& layer = Layer(0);
    EXPECT_EQ(layer.totalChunksFractured, std::max(0, c.stored / 4));  // a damaged negative value counts as 0
    // Restored steps hide their stones without building models, so the two models here come from
    // the fracture at the start. For a stored 9 that makes 2 + 2 stones hidden and 12 - 4 = 8
    // left.
    EXPECT_EQ(layer.chunksList.size(), 2u);
    EXPECT_EQ(Hidden(StoneObjects(0)), c.hidden + 2);
    EXPECT_EQ(layer.stoneScript.size(), 12u - c.hidden - 2);
}

INSTANTIATE_TEST_SUITE_P(Stored, RestoreTest,
                         ::testing::Values(RestoreCase{9, 7, 2}, RestoreCase{8, 7, 2}, RestoreCase{6, 3, 1},
                                           RestoreCase{2, 0, 0}, RestoreCase{0, 0, 0}, RestoreCase{-5, 0, 0}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out: -5 becomes StoredMinus5.
                             const int n = info.param.stored;
                             return (n < 0 ? "StoredMinus" : "Stored") + std::to_string(n < 0 ? -n : n);
                         });

// The saved index is still rounded for a locked layer, 12 / 4 * 4 - 1 = 11, but no stone is used
// up and no model appears. Unlocking decides whether the layer is rebuilt, not the saved index.
TEST_F(LayerTest, ALockedLayerIsNotRestored) {
    store.SetInt("FirstTimePlayWorkerManager_Test", 1);
    store.SetInt("IsLayerUnlocked0", 1);
    store.SetInt("LastWorkingIndex1", 12);  // layer 1 was never opened
    Launch();
    EXPECT_EQ(Workers().lastWorkingIndex[1], 11);
    EXPECT_TRUE(Layer(1).chunksList.empty());
    EXPECT_EQ(Layer(1).stoneScript.size(), 3u);
}

// Hits needed by a piece with maxHitCount 3.
struct HitCase {
    const char* tag;
    bool boost;
    int contactsToBreak;  // 0: never breaks
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.tag << (c.boost ? ", boosted" : ""); }

class ChunkHitTest : public LayerTest, public ::testing::WithParamInterface<HitCase> {};

// Contacts are delivered by calling OnTriggerEnter directly, so their number is exact. With a
// limit of 3, an axe needs 3 contacts, or 2 when boosted. A drill needs 12, which fits a quarter
// of a hit per contact, and the boost does not change that.
TEST_P(ChunkHitTest, PiecesBreakAfterEnoughHits) {
    const HitCase c = GetParam();
    Launch();
    Economy().isBoostEnable = c.boost;
    GameObject* model = Layer(0).chunksList.front();
    auto* piece = model->transform.GetChild(0)->gameObject()->GetComponent<ChunkScript>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->gameObject->tag, "Stone");
    // Replaces the limit that was drawn at random when the piece was enabled; otherwise the
    // expected contacts would vary from run to run.
    piece->maxHitCount = 3;
    Collider& tool = Toucher(c.tag);
    int contacts = 0;
    // The cap of 20 lies above the largest expected count of 12, so it ends the loop only for a
    // tool that never breaks the piece.
    while (!piece->isFalling() && contacts < 20) {
        piece->OnTriggerEnter(tool);
        ++contacts;
    }
    if (c.contactsToBreak == 0) {
        EXPECT_FALSE(piece->isFalling());
        return;
    }
    EXPECT_EQ(contacts, c.contactsToBreak);
    auto* collider = piece->gameObject->GetComponent<Collider>();
    // A broken piece becomes solid, so it no longer takes part in trigger contacts.
    EXPECT_FALSE(collider->isTrigger);
    // The two waits bracket the delay: still visible at 1.9 s, hidden by 2.1 s.
    Seconds(1.9);
    EXPECT_TRUE(piece->gameObject->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(piece->gameObject->activeSelf()) << "a broken piece hides 2 s later";
}

INSTANTIATE_TEST_SUITE_P(Tools, ChunkHitTest,
                         ::testing::Values(HitCase{"Axe", false, 3}, HitCase{"Axe", true, 2},
                                           HitCase{"Drill", false, 12}, HitCase{"Drill", true, 12},
                                           HitCase{"Untagged", true, 0}),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             return std::string(info.param.tag) + (info.param.boost ? "Boosted" : "");
                         });

// Switching the object off and on makes the piece draw a new limit. With 200 draws both values are
// practically certain to turn up, and comparing whole sets also rules out any third value.
TEST_F(LayerTest, APieceNeedsTwoOrThreeHitsDrawnEachTimeItIsEnabled) {
    Launch();
    auto* piece = Layer(0).chunksList.front()->transform.GetChild(0)->gameObject()->GetComponent<ChunkScript>();
    std::set<float> drawn;
    for (int i = 0; i < 200; ++i) {
        piece->gameObject->SetActive(false);
        piece->gameObject->SetActive(true);
        drawn.insert(piece->maxHitCount);
    }
    EXPECT_EQ(drawn, (std::set<float>{2.0f, 3.0f}));
}

// The second reward at 20 s replaces the first one's end at 30 s with a new one at 50 s. The check
// at 49.9 s would fail if the first timer still ran, and the one at 50.1 s if the two durations
// were added up.
TEST_F(LayerTest, ASecondGoldenRewardKeepsTheLookUntilThirtySecondsAfterIt) {
    Launch();
    Material* rock = Materials::Get("TestRock");
    Material* wall = Materials::Get("TestWall");
    EXPECT_EQ(rock->color, (Color{0.5f, 0.4f, 0.3f, 1}));
    EXPECT_EQ(wall->mainTexture, "sandstone");
    World().ShowGoldenEffect();
    EXPECT_TRUE(Economy().isGoldenEffectEnable);
    EXPECT_EQ(Economy().goldenEarningFactor, 4.0f);
    EXPECT_EQ(rock->color, (Color{1, 0.8f, 0.1f, 1}));
    EXPECT_EQ(wall->mainTexture, "gold");
    Seconds(20);
    World().ShowGoldenEffect();
    Seconds(29.9);
    EXPECT_EQ(Economy().goldenEarningFactor, 4.0f) << "50 s after the first reward, still golden";
    EXPECT_EQ(wall->mainTexture, "gold");
    Seconds(0.2);
    EXPECT_FALSE(Economy().isGoldenEffectEnable);
    EXPECT_EQ(Economy().goldenEarningFactor, 1.0f);
    // The original look must survive the second reward. Had that call recorded the colours again,
    // it would have kept gold as the original and restored gold here.
    EXPECT_EQ(rock->color, (Color{0.5f, 0.4f, 0.3f, 1}));
    EXPECT_EQ(wall->mainTexture, "sandstone");
}

// An ordinary trip pays 500 in this world, so the factor of 4 gives 2000.
TEST_F(LayerTest, GoldenTripsPayFourTimes) {
    Launch();
    World().ShowGoldenEffect();
    Money before = Economy().totalMoney;
    Economy().UpdateMoney();
    EXPECT_DOUBLE_EQ((Economy().totalMoney - before).ToDouble(), 2000.0);
}

TEST_F(LayerTest, ClosingTheWorldEndsTheGoldenEffect) {
    Launch();
    World().ShowGoldenEffect();
    World().gameObject->SetActive(false);
    EXPECT_EQ(Materials::Get("TestWall")->mainTexture, "sandstone");
    EXPECT_EQ(Economy().goldenEarningFactor, 1.0f);
    // Waits past the 30 s at which the effect would have ended by itself, to show that nothing
    // left over from it touches the factor later.
    Seconds(31);
    EXPECT_EQ(Economy().goldenEarningFactor, 1.0f);
}

// The world counts as complete once the last layer's flag is set, whatever the others say: layer 1
// is never completed here.
TEST_F(LayerTest, CompletionTriggersFireOnceOnAnAxeAndTheLastFlagCompletesTheWorld) {
    Launch();
    auto triggerOf = [&](int layer) {
        return Layer(layer)
            .gameObject->transform.Find("Complete" + std::to_string(layer))
            ->gameObject()
            ->GetComponent<LevelCompleteTrigger>();
    };
    triggerOf(0)->OnTriggerEnter(Toucher("Stone"));
    EXPECT_FALSE(World().isLevelComplete[0]) << "only an axe completes a layer";
    triggerOf(0)->OnTriggerEnter(Toucher("Axe"));
    EXPECT_TRUE(World().isLevelComplete[0]);
    EXPECT_FALSE(World().isWorldComplete());
    // Clearing the flag by hand makes a second firing visible; without this the flag would be true
    // either way.
    World().isLevelComplete[0] = false;
    triggerOf(0)->OnTriggerEnter(Toucher("Axe"));
    EXPECT_FALSE(World().isLevelComplete[0]) << "a trigger fires once per world";
    triggerOf(2)->OnTriggerEnter(Toucher("Axe"));
    EXPECT_TRUE(World().isWorldComplete());
}

// An id of 7 lies beyond the three flags, so it must not write to them. The first call therefore
// changes nothing, and the later one leaves the flags as LevelCompleted(2) set them.
TEST_F(LayerTest, ATriggerIdBeyondTheFlagsCompletesTheWorldOnlyIfTheLastFlagIsSet) {
    Launch();
    World().LevelCompleted(7);
    EXPECT_EQ(World().isLevelComplete, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(World().isWorldComplete());
    World().LevelCompleted(2);
    World().LevelCompleted(7);
    EXPECT_EQ(World().isLevelComplete, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(World().isWorldComplete());
}

TEST_F(LayerTest, OnlyTheNewestLayersPathObjectStaysActive) {
    Launch();
    auto active = [&] {
        std::vector<bool> out;
        for (LayerPath* p : World().paths) out.push_back(p->gameObject->activeSelf());
        return out;
    };
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
    World().UpdatePath(1);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
    World().UpdatePath(2);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
    World().UpdatePath(0);  // wrapping back switches everything off
    EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
}

// n working points give 2n - 1 route points. The two at x = 1 and x = 2 gain one at 1.5, which
// makes three, and the 15 on path 0 fit eight working points.
TEST_F(LayerTest, TheWalkingRouteHasAMidpointBetweenWorkingPoints) {
    Launch();
    const LayerPath& path = Path(2);  // inactive at load, still derived
    EXPECT_FALSE(path.gameObject->activeSelf());
    EXPECT_EQ(path.pathPoints, (std::vector<Vector3>{{1, -6, 0.5f}, {1.5f, -6, 0.5f}, {2, -6, 0.5f}}));
    EXPECT_EQ(Path(0).pathPoints.size(), 15u);
}

// Launches without miners, so the queue holds only the four workers added here. A speed factor of
// 0.05 makes the countdown run 1.05 times as fast, and 1.5 s shrinks to about 1.43 s.
TEST_F(LayerTest, TheReleaseCountdownRunsOnBoostedTime) {
    Launch(0);
    Economy().speedFactor = 0.05f;
    LayerScript& layer = Layer(1);
    std::vector<WorkerScript*> waiting;
    waiting.reserve(4);
    for (int i = 0; i < 4; ++i) waiting.push_back(engine.Instantiate("Worker")->GetComponent<WorkerScript>());
    for (WorkerScript* w : waiting) layer.AddToQueue(w);
    std::vector<double> releases;
    const double queuedAt = engine.time();
    std::size_t queued = layer.workerList.size();
    // Three gaps of 1.43 s need about 4.3 s, within the 500 frames of 0.01 s. A release is noticed
    // as a drop in the queue's length between frames.
    for (int i = 0; i < 500 && !layer.workerList.empty(); ++i) {
        engine.Frame(0.01);
        if (layer.workerList.size() < queued) releases.push_back(engine.time());
        queued = layer.workerList.size();
    }
    ASSERT_EQ(releases.size(), 4u);
    // The first queued into an idle layer goes at once; then one every 1.5 / 1.05 s.
    EXPECT_NEAR(releases[0], queuedAt + 0.01, 1e-6);
    // A release can only fall on a frame, so a gap may be off by up to one frame of 0.01 s; the
    // rest of the tolerance is for rounding.
    for (std::size_t i = 1; i < releases.size(); ++i) EXPECT_NEAR(releases[i] - releases[i - 1], 1.5 / 1.05, 0.011);
    // An empty queue leaves the countdown where it was.
    float left = layer.time;
    Seconds(3);
    EXPECT_EQ(layer.time, left);
}

// The keys are the world's name followed by the stone's index. Restart reloads the store, so the
// hidden stone proves that the flag was really saved.
TEST_F(LayerTest, KnockedDownOuterStonesAreSavedPerWorldAndHiddenOnReturn) {
    Launch();
    World().StoneDropped(1);
    World().StoneDropped(5);  // beyond the flags: nothing
    Restart();
    // The default of -1 tells a key that was never written from a saved 0.
    EXPECT_EQ(store.GetInt("TestWorld0", -1), 0);
    EXPECT_EQ(store.GetInt("TestWorld1", -1), 1);
    EXPECT_TRUE(World().outerStones[0]->activeSelf());
    EXPECT_FALSE(World().outerStones[1]->activeSelf());
}

// All three must be in place when Launch returns; no further call is made to set them.
TEST_F(LayerTest, TheWorldSetsTheHiringCapCartColourAndChuteStones) {
    Launch();
    EXPECT_EQ(Workers().maxEmployeesToUnlock, 40);
    EXPECT_EQ(Materials::Get("CartStone")->color, (Color{0.6f, 0.45f, 0.3f, 1}));
    EXPECT_EQ(World().droppingStoneCount(), 10);
}

}  // namespace
