// The shipped worlds, loaded through the engine as the game loads them: they build without a
// single problem, hold one path set and one completion flag per layer, look the way the design
// asks (the first layer open to the starting camera, the top standing on what is left of the
// ground), and their completion volumes and outer stones sit where the miners' axes reach them.
#include "WorldFixture.h"

#include "engine/physics/SphereCollider.h"
#include "game/economy/GameManager.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LayerScript.h"
#include "game/mine/LevelCompleteTrigger.h"
#include "game/mine/LevelData.h"
#include "game/mine/MiningManager.h"
#include "game/mine/WorkerManager.h"
#include "game/mine/WorkerScript.h"

#include <algorithm>
#include <map>
#include <set>

using namespace strata;
using namespace strata::test;

namespace {

// Records every trigger contact of the axe probe by the touched object's name.
class ContactRecorder : public Component {
public:
    std::vector<std::string> touched;
    void OnTriggerEnter(Collider& other) override { touched.push_back(other.gameObject->name); }
};

struct Registration {
    Registration() { Registrar<ContactRecorder>("ContactRecorder"); }
} g_registration;

float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
float Saturation(const Color& c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx > 0 ? (mx - mn) / mx : 0;
}

class WorldContentTest : public WorldTest, public ::testing::WithParamInterface<int> {
protected:
    std::string WorldName() const { return "World_" + std::to_string(GetParam()); }

    // The world on its own, as the asset loader builds it; its managers wake, no miner comes.
    MiningManager& Build() {
        std::string error;
        GameObject* root = engine.InstantiateDefinition(nlohmann::json::parse(Read("worlds/" + WorldName() + ".json")),
                                                        nullptr, &error);
        EXPECT_NE(root, nullptr) << error;
        Steps(2);
        EXPECT_NE(MiningManager::Instance, nullptr);
        return *MiningManager::Instance;
    }

    // A stand-in for a miner's axe, posed as the miner prefab poses it.
    ContactRecorder* MakeAxeProbe() {
        auto worker = nlohmann::json::parse(Read("prefabs/Worker.json"));
        const nlohmann::json* axe = nullptr;
        for (const auto& child : worker["children"])
            if (child.value("tag", "") == "Axe") axe = &child;
        EXPECT_NE(axe, nullptr) << "the miner prefab has no child tagged Axe";
        if (!axe) return nullptr;
        _probe = engine.CreateGameObject("Probe");
        GameObject* a = engine.CreateGameObject("Axe", &_probe->transform);
        a->tag = "Axe";
        auto vec = [](const nlohmann::json& j, const char* key) {
            return j.contains(key) ? Vector3(j[key][0].get<float>(), j[key][1].get<float>(), j[key][2].get<float>())
                                   : Vector3(0, 0, 0);
        };
        a->transform.localPosition = vec(*axe, "position");
        a->transform.localRotation = math::Euler(vec(*axe, "rotation"));
        auto* sphere = a->AddComponent<SphereCollider>();
        for (const auto& c : (*axe)["components"])
            if (c.value("type", "") == "SphereCollider") {
                sphere->radius = c["fields"].value("radius", 0.5f);
                sphere->center = vec(c["fields"], "center");
            }
        sphere->isTrigger = true;
        return a->AddComponent<ContactRecorder>();
    }

    // Swings the probe as a miner working at route point k of `path` does (facing the next
    // point, or the way it came at the last), and returns what it touched.
    std::vector<std::string> SwingAt(ContactRecorder* probe, const LayerPath& path, std::size_t k) {
        const auto& pp = path.pathPoints;
        Vector3 here = pp[k];
        Vector3 facing = k + 1 < pp.size() ? pp[k + 1] - here : here - pp[k - 1];
        _probe->SetActive(false);
        _probe->transform.SetPosition(here);
        _probe->transform.SetRotation(math::LookRotation(facing + Vector3(0.001f, 0.001f, 0.001f)));
        probe->touched.clear();
        _probe->SetActive(true);
        Steps(1);
        return probe->touched;
    }

    GameObject* _probe = nullptr;
};

TEST_P(WorldContentTest, BuildsWithoutAProblemWithOnePathSetAndOneFlagPerLayer) {
    MiningManager& mm = Build();
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    const std::size_t layers = mm.layerScript.size();
    EXPECT_GE(layers, 8u);
    EXPECT_EQ(mm.paths.size(), layers);
    EXPECT_EQ(mm.isLevelComplete, std::vector<bool>(layers, false));
    EXPECT_EQ(mm.droppingStonePath.size(), layers);
    EXPECT_EQ(mm.maxCharacters, 40);
    EXPECT_FALSE(mm.worldName.empty());
    EXPECT_FALSE(mm.outerStones.empty());
    ASSERT_NE(mm.levelData, nullptr);
    EXPECT_EQ(mm.levelData->worker, "Worker");
    EXPECT_NE(mm.levelData->skyBoxMaterial, nullptr);

    ASSERT_NE(WorkerManager::Instance, nullptr);
    WorkerManager& wm = *WorkerManager::Instance;
    // "FirstTimePlay" + this name must differ per world.
    EXPECT_EQ(wm.gameObject->name, "WorkerManager_" + std::to_string(GetParam()));
    EXPECT_EQ(wm.arrayOfMaterial.size(), layers);
    EXPECT_EQ(wm.lastWorkingIndex.size(), layers);
    ASSERT_NE(wm.spawnPoint, nullptr);

    float previousFloor = 1e9f;
    for (std::size_t i = 0; i < layers; ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        ASSERT_NE(mm.layerScript[i], nullptr);
        EXPECT_FALSE(mm.layerScript[i]->stoneScript.empty());
        const LayerPath& p = *mm.paths[i];
        ASSERT_FALSE(p.commonPath.empty() || p.comeToWorkPath.empty() || p.backToDropStone.empty() ||
                     p.workingPath.empty());
        EXPECT_EQ(p.pathPoints.size(), 2 * p.workingPath.size() - 1);
        // From the house to the entrance; the drop point is where both short paths begin.
        EXPECT_LT(math::Distance(p.commonPath.front(), wm.spawnPoint->position()), 0.01f);
        EXPECT_EQ(p.commonPath.back(), p.comeToWorkPath.back());
        EXPECT_EQ(p.backToDropStone.back(), p.comeToWorkPath.back());
        EXPECT_EQ(p.backToDropStone.front(), p.comeToWorkPath.front());
        // Each layer lies below the one before it.
        EXPECT_LT(p.commonPath.back().y, previousFloor);
        previousFloor = p.commonPath.back().y;
        // Only the first layer's path object is shown at first.
        EXPECT_EQ(p.gameObject->activeSelf(), i == 0);
    }

    // One completion flag per layer, inside its layer; the last one belongs to the deepest.
    auto triggers = engine.FindObjectsOfType<LevelCompleteTrigger>(true);
    ASSERT_EQ(triggers.size(), layers);
    std::set<int> ids;
    for (auto* t : triggers) {
        ids.insert(t->id);
        EXPECT_EQ(t->transform->parent()->gameObject()->name, "Layer" + std::to_string(t->id));
    }
    EXPECT_EQ(ids.size(), layers);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), static_cast<int>(layers) - 1);
    auto deepest = std::min_element(triggers.begin(), triggers.end(), [](auto* a, auto* b) {
        return a->transform->position().y < b->transform->position().y;
    });
    EXPECT_EQ((*deepest)->id, static_cast<int>(layers) - 1);
}

TEST_P(WorldContentTest, LeavesTheShaftInTurnsAndGrowsDarkerAndRicherWithDepth) {
    MiningManager& mm = Build();
    const std::string prefix = "W" + std::to_string(GetParam()) + "_Stone";
    float previousYaw = 1e9f;
    for (std::size_t i = 0; i < mm.paths.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        const LayerPath& p = *mm.paths[i];
        Vector3 out = p.workingPath.front() - p.commonPath.back();
        float yaw = std::atan2(out.x, out.z) * math::Rad2Deg;
        if (i > 0) {
            float turn = std::fabs(std::remainder(yaw - previousYaw, 360.0f));
            EXPECT_GT(turn, 30.0f) << "two layers in a row leave the shaft the same way";
        }
        previousYaw = yaw;
        if (i == 0) continue;
        Material* upper = Materials::Find(prefix + std::to_string(i - 1));
        Material* lower = Materials::Find(prefix + std::to_string(i));
        ASSERT_TRUE(upper && lower);
        EXPECT_LT(Luma(lower->color), Luma(upper->color));
        EXPECT_GT(Saturation(lower->color), Saturation(upper->color));
    }
}

TEST_P(WorldContentTest, UsesOnlyDefinedMaterials) {
    EXPECT_EQ(materialProblems, "");
    MiningManager& mm = Build();
    auto defined = [&](const Material* m) { return m && materials.contains(m->name); };
    for (auto* r : engine.FindObjectsOfType<MeshRenderer>(true))
        EXPECT_TRUE(defined(r->material))
            << r->gameObject->Path() << " uses '" << (r->material ? r->material->name : "") << "'";
    for (const auto& c : mm.levelData->customMaterials) EXPECT_TRUE(defined(c.material));
    for (Material* m : WorkerManager::Instance->arrayOfMaterial) EXPECT_TRUE(defined(m));
    EXPECT_TRUE(defined(mm.levelData->cartStoneMaterial));
    EXPECT_TRUE(defined(mm.levelData->skyBoxMaterial));
    // The miner and the breakable models the world instantiates.
    for (const std::string& prefab : {std::string("Worker"), mm.levelData->moveAbleStones}) {
        GameObject* go = engine.Instantiate(prefab);
        ASSERT_NE(go, nullptr) << prefab;
        for (auto* r : go->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_TRUE(defined(r->material)) << prefab;
    }
    for (std::size_t i = 0; i < mm.levelData->districtAbleStones.size(); ++i) {
        GameObject* go = mm.GetStone(static_cast<int>(i));
        ASSERT_NE(go, nullptr) << mm.levelData->districtAbleStones[i];
        for (auto* r : go->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_TRUE(defined(r->material));
    }
}

TEST_P(WorldContentTest, EachLayerCompletesWhenItsMinersSwingAtTheLastPointAndNotBefore) {
    MiningManager& mm = Build();
    ContactRecorder* probe = MakeAxeProbe();
    ASSERT_NE(probe, nullptr);
    for (std::size_t i = 0; i < mm.paths.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        const LayerPath& p = *mm.paths[i];
        const std::string flag = "Complete" + std::to_string(i);
        const std::size_t last = p.pathPoints.size() - 1;
        auto before = SwingAt(probe, p, last - 1);
        EXPECT_EQ(std::count(before.begin(), before.end(), flag), 0);
        EXPECT_FALSE(mm.isLevelComplete[i]);
        auto atEnd = SwingAt(probe, p, last);
        EXPECT_EQ(std::count(atEnd.begin(), atEnd.end(), flag), 1);
        EXPECT_TRUE(mm.isLevelComplete[i]);
    }
    EXPECT_TRUE(mm.isWorldComplete());
}

TEST_P(WorldContentTest, EveryOuterStoneIsKnockedFromExactlyOneWorkingPoint) {
    MiningManager& mm = Build();
    ContactRecorder* probe = MakeAxeProbe();
    ASSERT_NE(probe, nullptr);
    std::map<std::string, int> reached;
    for (const LayerPath* p : mm.paths)
        for (std::size_t k = 0; k < p->pathPoints.size(); ++k)
            for (const auto& name : SwingAt(probe, *p, k))
                if (name.size() > 1 && name[0] == 'O' && std::isdigit(static_cast<unsigned char>(name[1])))
                    ++reached[name];
    for (std::size_t k = 0; k < mm.outerStones.size(); ++k) {
        const std::string name = mm.outerStones[k]->name;
        EXPECT_EQ(reached[name], 1) << name;
    }
}

TEST_P(WorldContentTest, FortyMinersWorkEveryLayerWithoutAProblem) {
    engine.InstantiateDefinition(nlohmann::json::parse(R"({"name": "Particles", "components": [
        {"type": "ParticleManager", "fields": {"stoneParticle": "StoneParticle", "earningPopUp": "EarningPopUp",
                                               "starParticle": "StarParticle"}}]})"),
                                 nullptr);
    GameObject* economy = engine.CreateGameObject("GameManager");
    GameManager* gm = economy->AddComponent<GameManager>();
    gm->currentWorldIndex = GetParam();  // before it starts and asks for its world
    gm->maxWorlds = GetParam() + 1;
    store.SetInt("TotalEmployeesUnlocked", 40);
    for (int s = 0; s < 100 && !(WorkerManager::Instance && gm->isLoadingDone); ++s) Steps(1);
    ASSERT_NE(WorkerManager::Instance, nullptr);
    WorkerManager& wm = *WorkerManager::Instance;
    Steps(static_cast<int>(90 / kStep));
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    EXPECT_EQ(wm.workerList.size(), 40u);
    for (std::size_t i = 0; i < wm.lastWorkingIndex.size(); ++i)
        EXPECT_TRUE(wm.lastWorkingIndex[i] > 0 || wm.pathLoopCount[i] > 0) << "no load delivered in layer " << i;
    EXPECT_GT(gm->totalMoney.ToDouble(), 0.0);
}

// Whether the segment a..b passes through the unit box (half size 0.5) around the origin.
bool SegmentCrossesUnitBox(Vector3 a, Vector3 b) {
    float t0 = 0.0f, t1 = 1.0f;
    const Vector3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-7f) {
            if (std::fabs(a[axis]) > 0.5f) return false;
            continue;
        }
        float lo = (-0.5f - a[axis]) / d[axis], hi = (0.5f - a[axis]) / d[axis];
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1) return false;
    }
    return true;
}

TEST_P(WorldContentTest, TheFirstLayerLiesOpenToTheStartingCameraAndTheTopStandsOnGround) {
    MiningManager& mm = Build();
    std::vector<Transform*> ground;
    for (auto* r : engine.FindObjectsOfType<MeshRenderer>(true))
        if (r->material && r->material->name.ends_with("_Ground")) ground.push_back(r->transform);
    ASSERT_FALSE(ground.empty());

    // The camera where the gameplay scene puts it, its rig resting at the rotate point.
    auto scene = nlohmann::json::parse(Read("scenes/GamePlay.json"));
    Vector3 rig{0, 0, 0}, camera{0, 0, 0};
    auto vec = [](const nlohmann::json& j) { return Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); };
    for (const auto& o : scene["objects"]) {
        if (o.value("name", "") == "CameraRig") rig = vec(o["position"]);
        if (o.value("name", "") == "Main Camera") camera = vec(o["position"]);
    }
    ASSERT_NE(mm.rotatePoint, nullptr);
    const Vector3 eye = camera - rig + mm.rotatePoint->position();

    // No piece of ground between the camera and a miner at the first working points.
    const LayerPath& first = *mm.paths[0];
    for (std::size_t k = 0; k < std::min<std::size_t>(6, first.workingPath.size()); ++k)
        for (float height : {0.5f, 1.5f}) {
            const Vector3 miner = first.workingPath[k] + Vector3(0, height, 0);
            for (Transform* piece : ground)
                EXPECT_FALSE(
                    SegmentCrossesUnitBox(piece->InverseTransformPoint(eye), piece->InverseTransformPoint(miner)))
                    << piece->gameObject()->Path() << " hides working point " << k;
        }

    // The house door, the visitor's walk and the box track stand on what is left of the ground.
    auto onGround = [&](Vector3 p) {
        p.y = mm.rotatePoint->position().y - 0.05f;
        for (Transform* piece : ground) {
            const Vector3 local = piece->InverseTransformPoint(p);
            if (std::fabs(local.x) <= 0.5f && std::fabs(local.y) <= 0.5f && std::fabs(local.z) <= 0.5f) return true;
        }
        return false;
    };
    ASSERT_NE(WorkerManager::Instance, nullptr);
    EXPECT_TRUE(onGround(WorkerManager::Instance->spawnPoint->position())) << "the house door";
    ASSERT_NE(mm.vipSpawnPoint, nullptr);
    EXPECT_TRUE(onGround(mm.vipSpawnPoint->position())) << "the visitor's arrival";
    for (std::size_t k = 0; k < mm.vipPoints.size(); ++k)
        EXPECT_TRUE(onGround(mm.vipPoints[k]->position())) << "visitor point " << k;
    for (Transform* end : {mm.startPosition, mm.endPosition}) {
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(onGround(end->position())) << end->gameObject()->name;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedWorlds, WorldContentTest, ::testing::Range(0, 5),
                         [](const auto& info) { return "World_" + std::to_string(info.param); });

}  // namespace
