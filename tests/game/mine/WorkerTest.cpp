// The miners and their manager: spawning, the state machine, the hit cycle, layer progress,
// releases and saving.
#include "MineFixture.h"

#include "engine/physics/SphereCollider.h"
#include "game/mine/AxeScript.h"
#include "game/mine/CartScript.h"
#include "game/mine/ChunkScript.h"
#include "game/mine/LevelCompleteTrigger.h"

#include <ostream>

using namespace strata;
using namespace strata::test;

namespace {

class WorkerTest : public MineTest {
protected:
    // One full load by hand, for a miner standing at its working point.
    void FinishLoad(WorkerScript& miner) {
        // maxHits bounds the loop, and the state check stops it as soon as the load is full. With
        // a booster a swing counts double, so fewer calls are enough.
        for (int i = 0; i < miner.maxHits && miner.workerState == WorkerState::Working; ++i) miner.AxeMoveUp();
    }
    // The manager lists miners in the order they were spawned, so entry i is the working layer of
    // miner i + 1.
    std::vector<int> LayersOfMiners() {
        std::vector<int> out;
        for (WorkerScript* w : Workers().workerList) out.push_back(w->workingIndex);
        return out;
    }
};

TEST_F(WorkerTest, ElevenMinersFillLayersFiveAtATimeAndFractureEachNewLayer) {
    Launch(11);
    struct Seen {
        int layer;
        std::size_t chunks1, chunks2;
        bool path1Active, upper0Active;
    };
    // One entry per miner, taken at the first check that sees the new miner. The spawns are far
    // enough apart for one record per check; two miners in one step would leave the list short for
    // the indexing below.
    std::vector<Seen> seen;
    GameObject* upper0 = Workers().gameObject->transform.root()->Find("Building/Upper0")->gameObject();
    EXPECT_EQ(Layer(0).chunksList.size(), 2u) << "layer 0 breaks open when the manager wakes";
    auto record = [&] {
        seen.push_back({Miner(MinerCount() - 1).workingIndex, Layer(1).chunksList.size(), Layer(2).chunksList.size(),
                        Path(1).gameObject->activeSelf(), upper0->activeSelf()});
    };
    record();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (MinerCount() > static_cast<int>(seen.size())) record();
            return MinerCount() == 11;
        },
        20));
    // Time for a twelfth miner to turn up if the start-up spawning did not stop at the stored
    // count.
    Seconds(3);
    EXPECT_EQ(MinerCount(), 11);
    EXPECT_EQ(LayersOfMiners(), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("miner " + std::to_string(i + 1));
        // Index i is miner i + 1. Miners 1 to 5 find layer 1 whole, and the sixth, at i = 5, is
        // the first to see it broken into two models.
        EXPECT_EQ(seen[i].chunks1, i < 5 ? 0u : 2u);
        EXPECT_EQ(seen[i].chunks2, i < 10 ? 0u : 1u);  // layer 2's first stone has no model
        // The path of layer 1 is on only while miners 6 to 10 arrive. The eleventh opens layer 2,
        // which switches that path off and Upper0 on.
        EXPECT_EQ(seen[i].path1Active, i >= 5 && i < 10);
        EXPECT_EQ(seen[i].upper0Active, i >= 10);
    }
    EXPECT_EQ(Workers().isLayerUnlocked, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Layer(0).chunksList.size(), 2u);
}

TEST_F(WorkerTest, TheSixteenthMinerOfThreeLayersGoesToLayerZeroAgain) {
    Launch(1);
    // One miner from the launch and 15 more make 16. Three layers of five hold 15, so the last one
    // wraps round to layer 0.
    for (int i = 0; i < 15; ++i) Workers().SpawnWorker();
    EXPECT_EQ(LayersOfMiners(), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(Miner(15).path, &Path(0));
    EXPECT_EQ(Layer(0).chunksList.size(), 2u) << "an unlocked layer is not fractured again";
}

TEST_F(WorkerTest, NewMinersGetTheirLayersMaterialAndStartAtTheHouse) {
    Launch(1);
    Workers().SpawnWorker();
    for (int i = 0; i < 5; ++i) Workers().SpawnWorker();
    // Index 5 is the sixth miner and so the first of layer 1, which is why its material must be
    // that layer's.
    auto* body = Miner(5).bodyRenderer;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->material, Materials::Get("Layer1Miner"));
    // No step has run since the spawn, so the miner must still stand exactly at the house.
    EXPECT_EQ(Miner(5).transform->position(), Vector3(0, 0, 0));
    EXPECT_EQ(Miner(5).workerState, WorkerState::ComeFromHouse);
}

// Stored miner count -> delay between start-up spawns.
struct DelayCase {
    int stored;
    double delay;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as DelayCase.
// It makes a failure name the stored count instead of printing raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << "stored " << c.stored; }

class SpawnDelayTest : public WorkerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SpawnDelayTest, StartUpSpawnsArePacedByTheStoredCount) {
    const DelayCase c = GetParam();
    Launch(c.stored);
    ASSERT_EQ(MinerCount(), 1) << "the first miner comes in the frame loading is seen done";
    const double first = engine.time();
    // Only the gap between the first and second miner is measured. The limit of 2 seconds leaves
    // room for the longest delay in the table, 1 second.
    ASSERT_TRUE(RunUntil([&] { return MinerCount() == 2; }, 2));
    // Waits end on the first frame at or after their time.
    EXPECT_GE(engine.time() - first, c.delay - 1e-9);
    EXPECT_LT(engine.time() - first, c.delay + kStep);
}

// The counts sit on both sides of each border: 9 and 10, 29 and 30, 49 and 50. A comparison that
// is off by one at a border would fail one of its pair.
INSTANTIATE_TEST_SUITE_P(Counts, SpawnDelayTest,
                         ::testing::Values(DelayCase{2, 1.0}, DelayCase{9, 1.0}, DelayCase{10, 0.75},
                                           DelayCase{29, 0.75}, DelayCase{30, 0.5}, DelayCase{49, 0.5},
                                           DelayCase{50, 0.25}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite, so the whole count is used and the delay
                             // is left out.
                             return "Stored" + std::to_string(info.param.stored);
                         });

TEST_F(WorkerTest, ThirtyStoredMinersSpawnHalfASecondApart) {
    Launch(30);
    // The first miner is already there after the launch, so its time starts the list. The 29 gaps
    // of 0.5 seconds take 14.5 seconds, within the limit of 20.
    std::vector<double> at{engine.time()};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (MinerCount() > static_cast<int>(at.size())) at.push_back(engine.time());
            return MinerCount() == 30;
        },
        20));
    // The pace follows the stored count of 30 from the first gap on. If it followed the miners
    // present so far, the early gaps would be 1 second.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.5, kStep / 2) << "miner " << i + 1;
    Seconds(5);
    EXPECT_EQ(MinerCount(), 30);
}

TEST_F(WorkerTest, SpawningWaitsForTheWorldToBeReported) {
    Launch(0);
    // Launching with none stored leaves the mine empty, so the miners counted below can come only
    // from the second Start().
    store.SetInt("TotalEmployeesUnlocked", 2);
    Economy().isLoadingDone = false;
    // The start-up run again, as if the world had just woken before loading was reported.
    Workers().Start();
    // Long enough for both stored miners at 1 second apart, had the spawning not been held back by
    // isLoadingDone.
    Seconds(2);
    EXPECT_EQ(MinerCount(), 0);
    Economy().isLoadingDone = true;
    Steps(1);
    EXPECT_EQ(MinerCount(), 1) << "the first miner comes in the frame loading is seen done";
}

// Working index before a load (with one load already counted) -> after, chunk step, fracture flag.
struct AdvanceCase {
    int before;
    bool chunkStep;
    bool fractureFlag;
};
void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << "index " << c.before << (c.chunkStep ? ", chunk step" : "") << (c.fractureFlag ? ", fracture" : "");
}

class AdvanceTest : public WorkerTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceTest, EverySecondLoadMovesTheWorkingIndexOn) {
    const AdvanceCase c = GetParam();
    Launch(1);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working));
    Workers().lastWorkingIndex[0] = c.before;
    // One load is already counted, so the next is the second of its pair and moves the index on,
    // which resets the count to 0.
    Workers().pathLoopCount[0] = 1;
    const int chunks = Layer(0).totalChunksFractured;
    FinishLoad(Miner(0));
    EXPECT_EQ(Workers().lastWorkingIndex[0], c.before + 1);
    EXPECT_EQ(Workers().pathLoopCount[0], 0);
    EXPECT_EQ(Layer(0).totalChunksFractured, chunks + (c.chunkStep ? 1 : 0));
    // Finishing the load only raises the flag. The model count is read before the miner walks off,
    // to show that the fracture itself comes later, on its way back.
    EXPECT_EQ(Miner(0).readyToFractureNext(), c.fractureFlag);
    // The flag fractures the layer when the miner reaches the top of the route.
    const std::size_t models = Layer(0).chunksList.size();
    ASSERT_TRUE(RunUntilState(0, WorkerState::BackToDropStone));
    EXPECT_EQ(Layer(0).chunksList.size(), models + (c.fractureFlag ? 2 : 0));
    // The flag is cleared once it has been acted on, or the same step would fracture the layer
    // again on the next trip.
    EXPECT_FALSE(Miner(0).readyToFractureNext());
}

// The cases cover each combination of the two effects. The index moves from 5 to 6 with a fracture
// only, from 7 to 8 with a chunk step only, from 11 to 12 with both and from 8 to 9 with neither.
INSTANTIATE_TEST_SUITE_P(Steps, AdvanceTest,
                         ::testing::Values(AdvanceCase{5, false, true}, AdvanceCase{7, true, false},
                                           AdvanceCase{11, true, true}, AdvanceCase{8, false, false}),
                         [](const ::testing::TestParamInfo<AdvanceCase>& info) {
                             return "Index" + std::to_string(info.param.before);
                         });

TEST_F(WorkerTest, ALoadWithoutItsPartnerLoadLeavesTheWorkingIndex) {
    Launch(1);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working));
    Workers().lastWorkingIndex[0] = 5;
    // The pair count is 0 after a fresh launch, so this load is the first of its pair: it raises
    // the count to 1 and leaves the index at 5.
    FinishLoad(Miner(0));
    EXPECT_EQ(Workers().lastWorkingIndex[0], 5);
    EXPECT_EQ(Workers().pathLoopCount[0], 1);
}

TEST_F(WorkerTest, ASavedWorkingIndexOfFiveComesBackAsThree) {
    Launch(1);
    Workers().lastWorkingIndex[0] = 5;
    Restart(1);
    // The stored value is the index plus one, so 5 is written as 6. Loading does not simply undo
    // this: the index comes back as 3, together with the chunk and stone counts checked below.
    EXPECT_EQ(store.GetInt("LastWorkingIndex0"), 6);
    EXPECT_EQ(Workers().lastWorkingIndex[0], 3);
    EXPECT_EQ(Layer(0).totalChunksFractured, 1);
    EXPECT_EQ(Layer(0).chunksList.size(), 2u);
    EXPECT_EQ(Layer(0).stoneScript.size(), 12u - 1 - 2);
}

TEST_F(WorkerTest, ProgressIsSavedWithTheSpecKeysWhenTheGamePauses) {
    Launch(6);
    ASSERT_TRUE(RunUntil([&] { return MinerCount() == 6; }, 10));
    // Set just before the pause with no step between, so no miner can move the values. Each is
    // saved one higher: 9, 2 and 0 become 10, 3 and 1.
    Workers().lastWorkingIndex = {9, 2, 0};
    engine.ApplicationPause(true);
    PrefMap saved = store.Persisted();
    EXPECT_EQ(saved["FirstTimePlayWorkerManager_Test"], PrefValue::Int(1));
    EXPECT_EQ(saved["LastWorkingIndex0"], PrefValue::Int(10));
    EXPECT_EQ(saved["LastWorkingIndex1"], PrefValue::Int(3));
    EXPECT_EQ(saved["LastWorkingIndex2"], PrefValue::Int(1));
    EXPECT_EQ(saved["IsLayerUnlocked0"], PrefValue::Int(1));
    EXPECT_EQ(saved["IsLayerUnlocked1"], PrefValue::Int(1));
    // Six miners fill layer 0 and open layer 1 with the sixth, so layer 2 is still locked.
    EXPECT_EQ(saved["IsLayerUnlocked2"], PrefValue::Int(0));
}

TEST_F(WorkerTest, AMinerReleasedOnItsWayFromTheHouseStartsItsFirstTripByItself) {
    Launch(1);
    WorkerScript& miner = Miner(0);
    ASSERT_TRUE(RunUntil([&] { return Layer(0).workerList.empty(); }, 1)) << "queued at spawn, released at once";
    EXPECT_EQ(miner.workerState, WorkerState::ComeFromHouse);
    EXPECT_TRUE(miner.comeFromHome());
    // Starts with the current state and adds one entry per change, so the list shows the order of
    // states and not how long they last. A state that came and went within a single step would be
    // missed.
    std::vector<WorkerState> states{miner.workerState};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (miner.workerState != states.back()) states.push_back(miner.workerState);
            return miner.workerState == WorkerState::None;
        },
        30));
    EXPECT_EQ(states, (std::vector<WorkerState>{WorkerState::ComeFromHouse, WorkerState::MoveToWorkingPoint,
                                                WorkerState::Working, WorkerState::BackToTop,
                                                WorkerState::BackToDropStone, WorkerState::None}));
    EXPECT_FALSE(miner.comeFromHome());
    EXPECT_EQ(Layer(0).workerList, (std::vector<WorkerScript*>{&miner})) << "it queues for its next trip";
    // Later trips start with ComeToWork; ComeFromHouse belongs to the first trip, and
    // comeFromHome() is false by now.
    ASSERT_TRUE(RunUntilState(0, WorkerState::ComeToWork, 3));
}

TEST_F(WorkerTest, AReleaseReachingABusyMinerIsUsedUp) {
    Launch(1);
    WorkerScript& miner = Miner(0);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working));
    // The release arrives in the middle of a load. It must neither restart the trip nor be kept
    // for later: the miner still ends in None, with one place in the queue, and waits there for a
    // new release.
    miner.StartWorking();
    EXPECT_EQ(miner.workerState, WorkerState::Working);
    EXPECT_EQ(miner.currentIndex(), 0);
    ASSERT_TRUE(RunUntilState(0, WorkerState::None));
    EXPECT_EQ(Layer(0).workerList.size(), 1u);
}

TEST_F(WorkerTest, WithABoosterALoadEndsOnTheSecondSwing) {
    Launch(1);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working));
    WorkerScript& miner = Miner(0);
    Economy().isBoostEnable = true;
    miner.AxeMoveUp();
    // A boosted swing counts 2, so the count goes from 0 to 2 and the next swing fills a load that
    // takes three plain ones. Filling it sets the count back to 0.
    EXPECT_EQ(miner.workerState, WorkerState::Working);
    EXPECT_EQ(miner.count(), 2);
    miner.AxeMoveUp();
    EXPECT_EQ(miner.workerState, WorkerState::BackToTop);
    EXPECT_EQ(miner.count(), 0);
}

TEST_F(WorkerTest, TheSwingsOfTheWorkingAnimationFillTheLoad) {
    Launch(1);
    WorkerScript& miner = Miner(0);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working));
    const double start = engine.time();
    auto* animator = miner.animator;
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("Working"));
    EXPECT_FALSE(animator->GetBool("Pull"));
    EXPECT_FALSE(miner.dustParticle->activeSelf());
    // The parameters are set at once, but the animator needs a moment to move on to the state they
    // lead to.
    Steps(2);
    EXPECT_EQ(animator->currentState(), "Work");
    ASSERT_TRUE(RunUntilState(0, WorkerState::BackToTop, 5));
    // Three swings at animation speed boostFactor + speedFactor = 1.01; the third ends at 2.7.
    EXPECT_NEAR(engine.time() - start, 2.7 / 1.01, 0.05);
    EXPECT_TRUE(animator->GetBool("WorkFinish"));
    EXPECT_FALSE(animator->GetBool("Working"));
    // The dust and the stones in the cart mark the loaded way back. The stones are gone again once
    // the load has been dropped and the miner waits in None.
    EXPECT_TRUE(miner.dustParticle->activeSelf());
    EXPECT_TRUE(miner.cartScript->cartStones->activeSelf());
    EXPECT_FALSE(miner.axeCollider->enabled());
    ASSERT_TRUE(RunUntilState(0, WorkerState::None));
    EXPECT_TRUE(animator->GetBool("Pull"));
    EXPECT_FALSE(miner.cartScript->cartStones->activeSelf());
}

TEST_F(WorkerTest, SwingEventsAfterTheLoadIsDoneChangeNothing) {
    Launch(1);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working));
    WorkerScript& miner = Miner(0);
    FinishLoad(miner);
    ASSERT_EQ(miner.workerState, WorkerState::BackToTop);
    // Swing events can still arrive from the animation after the load is full. A late down must
    // not switch the axe's collider on while the miner walks, and a late up must not count toward
    // the next load.
    miner.AxeMoveDown();
    EXPECT_FALSE(miner.axeCollider->enabled());
    miner.AxeMoveUp();
    EXPECT_EQ(miner.count(), 0);
}

TEST_F(WorkerTest, TheSwingingAxeBreaksThePiecesItReachesAndCompletesTheLayer) {
    Launch(1);
    WorkerScript& miner = Miner(0);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working));
    Steps(8);  // the turn toward the next point is over; the first swing comes down at 0.45 s
    auto* axe = static_cast<SphereCollider*>(miner.axeCollider);
    // Read only after the turn is over, since the axe's place in the world turns with the miner.
    const Vector3 reach = axe->transform->TransformPoint(axe->center);
    // A breakable model with its first piece where the axe comes down, and the layer's
    // completion trigger there too.
    GameObject* model = engine.Instantiate("BreakableStone_0");
    Transform* first = model->transform.GetChild(0);
    // Subtracting the first piece's offset from the model's origin puts that piece, and not the
    // origin, exactly at the point of reach.
    model->transform.SetPosition(reach - (first->position() - model->transform.position()));
    auto* piece = first->gameObject()->GetComponent<ChunkScript>();
    // Three hits match the three swings of one load, so the piece must break on the last swing,
    // just as the load ends.
    piece->maxHitCount = 3;
    Transform* trigger = Layer(0).transform->Find("Complete0");
    trigger->SetPosition(reach);

    ASSERT_TRUE(RunUntil([&] { return piece->hitCount() > 0; }, 1));
    EXPECT_EQ(piece->hitCount(), 1.0f) << "one hit per swing";
    auto* axeScript = axe->gameObject->GetComponent<AxeScript>();
    EXPECT_FALSE(axeScript->canShowParticles()) << "chips shown, the next ones wait 0.25 s";
    EXPECT_TRUE(ParticleManager::Instance->stonePool()[0]->activeSelf());

    ASSERT_TRUE(RunUntilState(0, WorkerState::BackToTop, 5));
    EXPECT_EQ(piece->hitCount(), 3.0f);
    EXPECT_TRUE(piece->isFalling());
    // The trigger was moved while the physics step looked at it rarely; a later swing finds it.
    EXPECT_TRUE(World().isLevelComplete[0]);
    EXPECT_TRUE(trigger->gameObject()->GetComponent<LevelCompleteTrigger>()->isAlreadyTrigger());
    Seconds(0.3);
    // The 0.3 seconds just waited are longer than the 0.25 second pause between chips, so new ones
    // may be shown again.
    EXPECT_TRUE(axeScript->canShowParticles());
}

TEST_F(WorkerTest, AMinerOfACompletedLayerWalksHomeAndStaysThere) {
    Launch(1);
    WorkerScript& miner = Miner(0);
    // The miner is brought to rest in the queue first, so completing the layer has to send home
    // one that is waiting and not one in mid-load.
    ASSERT_TRUE(RunUntilState(0, WorkerState::None, 30));
    World().LevelCompleted(0);
    ASSERT_TRUE(RunUntilState(0, WorkerState::BackToHouse, 10));
    EXPECT_EQ(miner.currentIndex(), 1);
    ASSERT_TRUE(RunUntil([&] { return !miner.gameObject->activeSelf(); }, 10));
    // The first point of the common path is the house end, where the miner switches itself off.
    EXPECT_LT(math::Distance(miner.transform->position(), Path(0).commonPath[0]), 0.01f);
    const Money money = Economy().totalMoney;
    // A minute is ample time for further trips, so unchanged money shows that no load was
    // delivered.
    Seconds(60);
    EXPECT_FALSE(miner.gameObject->activeSelf());
    EXPECT_EQ(miner.workerState, WorkerState::BackToHouse);
    EXPECT_EQ(Economy().totalMoney.ToDouble(), money.ToDouble()) << "it never mines again";
    EXPECT_EQ(MinerCount(), 1) << "still listed and stepped";
}

TEST_F(WorkerTest, AWorkingIndexAtTheEndOfTheRouteWorksTheLastPointAndWalksBack) {
    Launch(1);
    const int count = static_cast<int>(Path(0).pathPoints.size());
    // The size is one past the last valid index, so the route has to end at pathPoints.back()
    // without reading beyond it.
    Workers().lastWorkingIndex[0] = count;
    WorkerScript& miner = Miner(0);
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working, 30));
    EXPECT_EQ(miner.currentIndex(), count);
    EXPECT_LT(math::Distance(miner.transform->position(), Path(0).pathPoints.back()), 0.01f);
    Workers().pathLoopCount[0] = 1;
    FinishLoad(miner);
    EXPECT_EQ(Workers().lastWorkingIndex[0], count) << "the index stops at the end";
    // The pair is complete, but with the index at its limit the count is not reset as usual: it
    // stays at 2 while the index stays put.
    EXPECT_EQ(Workers().pathLoopCount[0], 2);
    ASSERT_TRUE(RunUntilState(0, WorkerState::None, 30)) << "it makes its way back from the last point";
}

TEST_F(WorkerTest, AWorkingIndexBeyondTheRouteStopsTheMinerAtTheEnd) {
    Launch(1);
    const int count = static_cast<int>(Path(0).pathPoints.size());
    // A value past the end must be held at the route's length, or the miner would look for points
    // that do not exist.
    Workers().lastWorkingIndex[0] = count + 3;
    ASSERT_TRUE(RunUntilState(0, WorkerState::Working, 30));
    EXPECT_EQ(Miner(0).currentIndex(), count);
}

// Boost factor -> the turn is done within this many seconds, and not yet at half of it.
struct TurnCase {
    float boost;
    double seconds;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << "boost " << c.boost; }

class TurnTest : public WorkerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TurnsTakeATenthOfASecondDividedByTheBoost) {
    const TurnCase c = GetParam();
    Launch(0);
    // This miner is created directly and is not in the manager's list, so only the turn itself
    // moves it during the frames below.
    GameObject* go = engine.Instantiate("Worker");
    WorkerScript* miner = go->GetComponent<WorkerScript>();
    Economy().boostFactor = c.boost;
    miner->RotateTowardsTarget(Vector3(5, 0, 0));
    auto facing = [&] { return glm::dot(go->transform.forward(), Vector3(1, 0, 0)); };
    // The test needs the miner to start well away from the target direction: a dot product under
    // 0.5 means more than 60 degrees still to turn.
    EXPECT_LT(facing(), 0.5f);
    engine.Frame(c.seconds / 2);
    EXPECT_LT(facing(), 0.99f);
    // The two frames add up to just over the full time; the extra 0.0001 keeps rounding from
    // leaving the turn unfinished. At boost 2 they last 0.025 and 0.0251 seconds.
    engine.Frame(c.seconds / 2 + 1e-4);
    EXPECT_GT(facing(), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Boosts, TurnTest, ::testing::Values(TurnCase{1.0f, 0.1}, TurnCase{2.0f, 0.05}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             // The cast drops the decimal point, which a test name may not
                             // contain. Factors that share a whole part, such as 1.0 and 1.5,
                             // would clash here.
                             return "Boost" + std::to_string(static_cast<int>(info.param.boost));
                         });

TEST_F(WorkerTest, BoostMarksFollowTheEconomyEveryStep) {
    Launch(1);
    WorkerScript& miner = Miner(0);
    Economy().isTap = true;
    Steps(1);
    EXPECT_TRUE(miner.tapParticle->activeSelf());
    EXPECT_FALSE(miner.tempSpeedBooster->activeSelf());
    Economy().isTap = false;
    Economy().tempBooster = true;
    Economy().boostFactor = 2;
    Steps(1);
    EXPECT_FALSE(miner.tapParticle->activeSelf());
    EXPECT_TRUE(miner.tempSpeedBooster->activeSelf());
    // The animation speed is boostFactor + speedFactor: 2 + 0.01 = 2.01.
    EXPECT_FLOAT_EQ(miner.animator->speed, 2.01f);
}

// A miner at home is stepped by what follows the boosts alone: that part must go on as for any
// miner, and one switched on again must be stepped in full.
TEST_F(WorkerTest, AMinerAtHomeStillFollowsTheBoostsAndSetsOutAgainWhenSwitchedOn) {
    Launch(1);
    WorkerScript& miner = Miner(0);
    ASSERT_TRUE(RunUntilState(0, WorkerState::None, 30));
    World().LevelCompleted(0);
    // Switching itself off is the last thing the miner does on reaching the house, so from here on
    // it is updated as one at home.
    ASSERT_TRUE(RunUntil([&] { return !miner.gameObject->activeSelf(); }, 20));
    ASSERT_TRUE(miner.atHome());

    struct Boosts {
        bool tap, boost, temp;
        float factor;
    };
    // Each row differs from the one before, and the last clears everything, so marks that stayed
    // on from an earlier row would be caught.
    const std::vector<Boosts> cases = {
        {true, false, false, 1}, {false, true, true, 2}, {false, false, true, 3}, {false, false, false, 1}};
    for (const Boosts& b : cases) {
        Economy().isTap = b.tap;
        Economy().isBoostEnable = b.boost;
        Economy().tempBooster = b.temp;
        Economy().boostFactor = b.factor;
        Steps(1);
        // Either a tap or the booster lights this mark, while the temporary booster has its own.
        EXPECT_EQ(miner.tapParticle->activeSelf(), b.tap || b.boost) << b.factor;
        EXPECT_EQ(miner.tempSpeedBooster->activeSelf(), b.temp) << b.factor;
        EXPECT_FLOAT_EQ(miner.animator->speed, Economy().speedFactor + b.factor);
    }

    // Switched on, it sets out from the house again, stepped in full.
    const Vector3 home = miner.transform->position();
    miner.gameObject->SetActive(true);
    EXPECT_FALSE(miner.atHome());
    EXPECT_EQ(miner.workerState, WorkerState::ComeFromHouse);
    Steps(5);
    EXPECT_GT(math::Distance(miner.transform->position(), home), 0.01f);
}

TEST_F(WorkerTest, ADestroyedMinerLeavesTheListsAndTheStepGoesOn) {
    Launch(3);
    ASSERT_TRUE(RunUntil([&] { return MinerCount() == 2; }, 3));
    WorkerScript* gone = &Miner(0);
    // Queued by hand so that the layer's list surely holds the pointer when the miner is
    // destroyed; both lists must then drop it.
    Layer(0).AddToQueue(gone);
    engine.Destroy(gone->gameObject);
    Steps(1);
    EXPECT_EQ(MinerCount(), 1);
    // Only addresses are compared here. The object behind gone may no longer exist, so it must not
    // be dereferenced.
    for (WorkerScript* w : Layer(0).workerList) EXPECT_NE(w, gone);
    Seconds(5);
    // Two of the three stored miners had come and one was destroyed. The third still arrives,
    // making 2; the lost one is not replaced.
    EXPECT_EQ(MinerCount(), 2);
}

TEST_F(WorkerTest, ShortPerLayerArraysArePaddedWithAWarning) {
    auto world = nlohmann::json::parse(content.files["worlds/World_0.json"]);
    for (auto& child : world["children"])
        if (child["name"] == "WorkerManager_Test") {
            auto& fields = child["components"][0]["fields"];
            // One array is cut to a single entry and the other removed altogether, so both a short
            // and an absent array have to be filled up to three layers.
            fields["lastWorkingIndex"] = nlohmann::json::array({0});
            fields.erase("isLayerUnlocked");
        }
    content.files["worlds/World_0.json"] = world.dump();
    Launch(11);
    EXPECT_TRUE(
        log->Contains("WorkerManager: lastWorkingIndex has 1 entries for 3 layers; the missing ones start empty"));
    EXPECT_EQ(Workers().lastWorkingIndex, (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return MinerCount() == 11; }, 20));
    // The eleventh miner belongs to layer 2, so this run writes to entries that the shortened data
    // did not supply.
    EXPECT_EQ(Workers().isLayerUnlocked, (std::vector<bool>{true, true, true}));
}

TEST_F(WorkerTest, AMinerTemplateWithoutAMinerSpawnsNothing) {
    auto world = nlohmann::json::parse(content.files["worlds/World_0.json"]);
    // The child and component are picked by position, so this depends on their order in
    // World_0.json. The template named here exists but has no WorkerScript.
    world["children"][0]["components"][1]["fields"]["worker"] = "MoveAbleStone";
    content.files["worlds/World_0.json"] = world.dump();
    Launch(2);
    // Covers both start-up spawns, the first at once and the second after 1 second, so neither may
    // leave an entry in the miner list.
    Seconds(2);
    EXPECT_EQ(MinerCount(), 0);
    EXPECT_TRUE(log->Contains("WorkerManager: the miner template 'MoveAbleStone' has no WorkerScript"));
}

}  // namespace
