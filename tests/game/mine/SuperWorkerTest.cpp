// The super miners of the super reward: one per layer, where they drill, how far they push the
// layer, what their drill does to the stone, what they pay, and how each gets home.
#include "MineFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/mine/ChunkScript.h"
#include "game/mine/SuperWorker.h"
#include "game/ui/GamePlayGui.h"

#include <algorithm>
#include <map>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

class SuperWorkerTest : public MineTest {
protected:
    SuperWorkerTest() {
        PatchWorld(
            [](Json& world) { Component(Child(world, "MiningManager"), "LevelData")["superWorker"] = "SuperWorker"; });
    }

    static Json& Child(Json& object, const std::string& name) {
        for (Json& c : object["children"])
            if (c["name"] == name) return c;
        throw std::runtime_error("no child " + name);
    }
    static Json& Component(Json& object, const std::string& type) {
        for (Json& c : object["components"])
            if (c["type"] == type) return c["fields"];
        throw std::runtime_error("no component " + type);
    }
    void PatchWorld(const std::function<void(Json&)>& change) {
        Json world = Json::parse(content.files["worlds/World_0.json"]);
        change(world);
        content.files["worlds/World_0.json"] = world.dump();
    }
    // Copies of the last layer, its path and its per-layer entries, until the world has `count`.
    void WithLayers(int count) {
        PatchWorld([count](Json& world) {
            Json& mm = Component(Child(world, "MiningManager"), "MiningManager");
            Json& wm = Component(Child(world, "WorkerManager_Test"), "WorkerManager");
            Json& layers = Child(world, "Layers")["children"];
            Json& paths = Child(world, "Paths")["children"];
            const Json lastLayer = layers.back(), lastPath = paths.back();
            for (int i = static_cast<int>(layers.size()); i < count; ++i) {
                const std::string name = "Layer" + std::to_string(i);
                Json layer = lastLayer;
                layer["name"] = name;
                Json stones = Json::array();
                for (Json& child : layer["children"])
                    if (child["components"][0]["type"] == "StoneScript")
                        stones.push_back("Layers/" + name + "/" + child["name"].get<std::string>());
                    else child["components"][0]["fields"]["id"] = i;
                layer["components"][0]["fields"]["stoneScript"] = stones;
                layers.push_back(layer);
                Json path = lastPath;
                path["name"] = "Path" + std::to_string(i);
                paths.push_back(path);
                mm["layerScript"].push_back("Layers/" + name);
                mm["paths"].push_back("Paths/Path" + std::to_string(i));
                mm["isLevelComplete"].push_back(false);
                mm["droppingStonePath"].push_back(mm["droppingStonePath"].back());
                for (const char* field : {"lastWorkingIndex", "pathLoopCount", "isLayerUnlocked", "arrayOfMaterial"})
                    wm[field].push_back(wm[field].back());
            }
        });
    }
    // The route of a layer, as authored working points.
    void WithRoute(int layer, Json workingPath) {
        PatchWorld([&](Json& world) {
            Component(Child(Child(world, "Paths"), "Path" + std::to_string(layer)), "LayerPath")["workingPath"] =
                workingPath;
        });
    }

    SuperWorker& Super(int i) { return *Workers().superWorkers()[static_cast<std::size_t>(i)]; }
    bool RunUntilSuper(int i, WorkerState state, double maxSeconds = 20) {
        return RunUntil([&] { return Super(i).workerState == state; }, maxSeconds);
    }
    bool AllHome() {
        for (SuperWorker* s : Workers().superWorkers())
            if (s->gameObject->activeSelf()) return false;
        return true;
    }
    Vector3 House() { return Workers().spawnPoint->position(); }
    // The house end of a layer's common path, where a super miner's run ends.
    Vector3 Home(int layer) { return Path(layer).commonPath.front(); }
    // Closes the scene and forgets the save, for the next case of a table.
    void Fresh() {
        engine.CloseAllScenes();
        store.DeleteAll();
        Preferences::ResetInstanceForTests();
    }
};

TEST_F(SuperWorkerTest, NineLayersGetNineSuperMinersAlsoWhereNoMinerWorksYet) {
    WithLayers(9);
    Launch(1);
    ASSERT_EQ(World().paths.size(), 9u);
    Workers().ShowSuperWorker();
    ASSERT_EQ(Workers().superWorkers().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Super(i).workingIndex, i);
        EXPECT_EQ(Super(i).path, &Path(i));
        EXPECT_EQ(Super(i).workerState, WorkerState::ComeFromHouse);
        EXPECT_TRUE(Super(i).gameObject->activeSelf());
        EXPECT_LT(math::Distance(Super(i).transform->position(), House()), 1e-4f);
    }
    EXPECT_EQ(MinerCount(), 1) << "super miners are not miners";

    ASSERT_TRUE(RunUntil([&] { return AllHome(); }, 30));
    // Layer 1's route takes the full push of 4 although no miner works there, and it stays
    // locked; the short copies of layer 2 are pushed past their end, so not at all.
    EXPECT_GE(Workers().lastWorkingIndex[0], 4);
    EXPECT_EQ(std::vector<int>(Workers().lastWorkingIndex.begin() + 1, Workers().lastWorkingIndex.end()),
              (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Workers().isLayerUnlocked[1]);
}

TEST_F(SuperWorkerTest, ASecondRewardDuringTheRunOnlyClosesTheOfferPanel) {
    Launch(0);
    GameObject* screen = engine.CreateGameObject("Screen");
    auto* gui = screen->AddComponent<GamePlayGui>();
    GameObject* panelObject = engine.CreateGameObject("SuperBoosterPanel");
    gui->superBoosterPanel = panelObject->AddComponent<BasePanel>();
    gui->ShowPopUp(gui->superBoosterPanel);

    Workers().ShowSuperWorker();
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_TRUE(gui->uiStack().empty());
    Seconds(0.5);
    const std::vector<SuperWorker*> first = Workers().superWorkers();
    std::map<SuperWorker*, std::pair<WorkerState, int>> before;
    for (SuperWorker* s : first) before[s] = {s->workerState, s->currentIndex()};

    gui->ShowPopUp(gui->superBoosterPanel);
    Workers().ShowSuperWorker();
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_EQ(Workers().superWorkers(), first);
    for (SuperWorker* s : first) EXPECT_EQ((std::pair{s->workerState, s->currentIndex()}), before[s]);

    // Once home, the next reward sends the same super miners out again, from the house.
    ASSERT_TRUE(RunUntil([&] { return AllHome(); }, 30));
    Workers().ShowSuperWorker();
    EXPECT_EQ(Workers().superWorkers(), first);
    for (SuperWorker* s : first) {
        EXPECT_TRUE(s->gameObject->activeSelf());
        EXPECT_EQ(s->workerState, WorkerState::ComeFromHouse);
        EXPECT_EQ(s->currentIndex(), 0);
    }
}

TEST_F(SuperWorkerTest, AtWorkingIndexSixItDrillsAtFiveAndPushesTheLayerToTen) {
    Launch(0);
    Workers().lastWorkingIndex[0] = 6;
    const int chunkSteps = Layer(0).totalChunksFractured;
    const std::size_t models = Layer(0).chunksList.size();
    Workers().ShowSuperWorker();
    ASSERT_TRUE(RunUntilSuper(0, WorkerState::Working));
    EXPECT_EQ(Super(0).currentIndex(), 5);
    EXPECT_LT(math::Distance(Super(0).transform->position(), Path(0).pathPoints[5]), 0.01f);
    EXPECT_EQ(Workers().lastWorkingIndex[0], 6);

    Seconds(1.0);
    EXPECT_EQ(Super(0).currentIndex(), 9);
    EXPECT_EQ(Workers().lastWorkingIndex[0], 10);
    EXPECT_EQ(Layer(0).totalChunksFractured, chunkSteps + 1) << "a chunk step at 8";
    EXPECT_EQ(Layer(0).chunksList.size(), models) << "no multiple of 6 between 7 and 10";

    // Two seconds on it reaches point 9, stops drilling and walks the route back out.
    ASSERT_TRUE(RunUntilSuper(0, WorkerState::BackToTop, 2.1));
    EXPECT_LT(math::Distance(Super(0).transform->position(), Path(0).pathPoints[9]), 0.01f);
    ASSERT_TRUE(RunUntilSuper(0, WorkerState::BackToHouse));
    ASSERT_TRUE(RunUntil([&] { return !Super(0).gameObject->activeSelf(); }, 10));
    EXPECT_LT(math::Distance(Super(0).transform->position(), Home(0)), 0.01f);
}

TEST_F(SuperWorkerTest, NearTheStartOfTheRouteItDrillsAtPointZero) {
    for (int start : {0, 1}) {
        SCOPED_TRACE(start);
        Launch(0);
        Workers().lastWorkingIndex[0] = start;
        Workers().ShowSuperWorker();
        ASSERT_TRUE(RunUntilSuper(0, WorkerState::Working));
        EXPECT_EQ(Super(0).currentIndex(), 0);
        Seconds(1.0);
        EXPECT_EQ(Workers().lastWorkingIndex[0], start + 4);
        Fresh();
    }
}

// Where a super miner drilled and how it got home when its push ends at or past the end of the
// route. Layer 1's route has 7 points, layer 2's 3.
struct EndCase {
    const char* name;
    int layer;
    int workingIndex;
    int drillPoint;  // -1: it never drills
    int backFrom;    // the route point its way back starts from
    int finalWorkingIndex;
};

TEST_F(SuperWorkerTest, APushToTheEndOfTheRouteStillBringsItHome) {
    const EndCase cases[] = {
        {"push lands on the last point: it moves there, no advance", 1, 3, 2, 6, 3},
        {"push lands past the end: it walks back from where it drilled", 2, 0, 0, 0, 0},
        {"push lands past the end from deeper in", 1, 6, 5, 5, 6},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(0);
        Workers().lastWorkingIndex[static_cast<std::size_t>(c.layer)] = c.workingIndex;
        Workers().ShowSuperWorker();
        SuperWorker& super = Super(c.layer);
        ASSERT_TRUE(RunUntilSuper(c.layer, WorkerState::Working));
        EXPECT_EQ(super.currentIndex(), c.drillPoint);
        ASSERT_TRUE(RunUntilSuper(c.layer, WorkerState::BackToTop, 3.5));
        EXPECT_EQ(super.currentIndex(), c.backFrom);
        EXPECT_LT(
            math::Distance(super.transform->position(), Path(c.layer).pathPoints[static_cast<std::size_t>(c.backFrom)]),
            0.01f);
        ASSERT_TRUE(RunUntil([&] { return !super.gameObject->activeSelf(); }, 15)) << "it must get home";
        EXPECT_LT(math::Distance(super.transform->position(), Home(c.layer)), 0.01f);
        EXPECT_EQ(Workers().lastWorkingIndex[static_cast<std::size_t>(c.layer)], c.finalWorkingIndex);
        Fresh();
    }
}

TEST_F(SuperWorkerTest, ALayerWithoutARouteSendsItsSuperMinerStraightHome) {
    WithRoute(1, Json::array());
    Launch(0);
    ASSERT_TRUE(Path(1).pathPoints.empty());
    Workers().ShowSuperWorker();
    bool drilled = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            drilled = drilled || Super(1).workerState == WorkerState::Working;
            return !Super(1).gameObject->activeSelf();
        },
        15));
    EXPECT_FALSE(drilled);
    EXPECT_LT(math::Distance(Super(1).transform->position(), Home(1)), 0.01f);
    EXPECT_EQ(Workers().lastWorkingIndex[1], 0);
}

TEST_F(SuperWorkerTest, ItsDrillBreaksAPieceAQuarterHitPerContact) {
    Launch(0);
    Workers().ShowSuperWorker();
    ASSERT_TRUE(RunUntilSuper(0, WorkerState::Working));
    Steps(6);  // turned to face along the route
    // A piece where the drill works: one point ahead of the super miner, at the drill's height.
    const Vector3 at = Super(0).axeCollider->transform->TransformPoint(Vector3(0, 0, 0.3f));
    GameObject* piece = engine.InstantiateDefinition(Json::parse(R"({"name": "Piece", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.2}},
        {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
        {"type": "ChunkScript"}]})"),
                                                     nullptr);
    piece->transform.SetPosition(at);
    auto* chunk = piece->GetComponent<ChunkScript>();
    chunk->maxHitCount = 3;

    std::vector<float> seen{chunk->hitCount()};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (chunk->hitCount() != seen.back()) seen.push_back(chunk->hitCount());
            return chunk->isFalling();
        },
        0.9))
        << "the drill should break it well before it moves on";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i] - seen[i - 1], 0.25f);
    EXPECT_EQ(seen.size(), 13u) << "twelve contacts for three hits";
    EXPECT_FLOAT_EQ(chunk->hitCount(), 3.0f);
}

TEST_F(SuperWorkerTest, DrillingPaysOneTripEveryEightTicksAndKeepsTheRest) {
    // Only layer 0's super miner drills; the others have no route and go straight home.
    WithRoute(1, Json::array());
    WithRoute(2, Json::array());
    Launch(0);
    const double trip = Economy().updatedRewardAmount.Purge();
    Workers().ShowSuperWorker();
    ASSERT_TRUE(RunUntilSuper(0, WorkerState::Working));
    const double before = Economy().totalMoney.Purge();
    int ticks = 0;
    int last = Super(0).count();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Super(0).count() != last) {
                ++ticks;
                last = Super(0).count();
            }
            return Super(0).workerState == WorkerState::BackToTop;
        },
        3.5));
    Seconds(0.5);
    // One tick per frame at 50 frames a second for the three seconds of drilling.
    EXPECT_NEAR(ticks, 150, 2);
    const double paid = (Economy().totalMoney.Purge() - before) / trip;
    const int earnings = (ticks + 1) / 8;  // one every eighth tick
    EXPECT_DOUBLE_EQ(paid, static_cast<double>(earnings));
    EXPECT_EQ(Super(0).count(), (ticks + 1) % 8) << "the ticks since the last earning are kept";
    EXPECT_FALSE(Super(0).axeCollider->enabled()) << "the drill is off on the way home";
}

}  // namespace
