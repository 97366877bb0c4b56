#pragma once
// A gameplay scene for the mine's tests: the real economy, the particle pools and the small
// three-layer test world (fixtures/TestWorld.json, loaded as World_0), on an engine whose
// frames are driven by hand.
#include "tests/engine/core/EngineFixture.h"

#include "engine/anim/Animator.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Physics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/economy/GameManager.h"
#include "game/economy/Preferences.h"
#include "game/mine/LayerPath.h"
#include "game/mine/LayerScript.h"
#include "game/mine/MineTypes.h"
#include "game/mine/MiningManager.h"
#include "game/mine/ParticleManager.h"
#include "game/mine/WorkerManager.h"
#include "game/mine/WorkerScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace strata::test {

class MineTest : public EngineTest {
protected:
    static constexpr double kStep = 0.02;  // one frame = one physics step

    MineTest() {
        RegisterAllTypes();
        Prefs::SetStore(&store);
        Preferences::ResetInstanceForTests();
        Materials::Clear();
        const std::string root = STRATA_SOURCE_DIR;
        for (const char* folder : {"prefabs", "anim"})
            for (const auto& entry : std::filesystem::directory_iterator(root + "/content/" + folder))
                if (entry.path().extension() == ".json")
                    content.files[std::string(folder) + "/" + entry.path().filename().string()] = Read(entry.path());
        content.files["worlds/World_0.json"] = Read(root + "/tests/game/mine/fixtures/TestWorld.json");
    }
    ~MineTest() override {
        engine.CloseAllScenes();
        Preferences::ResetInstanceForTests();
        Prefs::SetStore(nullptr);
        Materials::Clear();
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Brings up the gameplay scene: particle pools, the economy (a new game unless one is saved),
    // and the world, which arrives a few frames later. `storedMiners` replaces the hired count
    // that the worker manager reads at start.
    void Launch(int storedMiners = 1) {
        engine.InstantiateDefinition(nlohmann::json::parse(R"({"name": "Particles", "components": [
            {"type": "ParticleManager", "fields": {"stoneParticle": "StoneParticle", "earningPopUp": "EarningPopUp",
                                                   "starParticle": "StarParticle"}}]})"),
                                     nullptr);
        GameObject* economy = engine.CreateGameObject("GameManager");
        economy->AddComponent<GameManager>();
        store.SetInt("TotalEmployeesUnlocked", storedMiners);
        RunUntil([] { return WorkerManager::Instance != nullptr && GameManager::Instance->isLoadingDone; }, 1.0);
        Steps(1);  // the world starts; the first miner spawns
    }

    // Closes the scene (every manager saves), drops what was not saved, and launches again.
    void Restart(int storedMiners = 1) {
        engine.CloseAllScenes();
        store.Reload();
        Preferences::ResetInstanceForTests();
        Launch(storedMiners);
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }
    void Seconds(double s) { Steps(static_cast<int>(std::lround(s / kStep))); }
    // Steps until the condition holds; false if it did not within the time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += kStep) {
            if (done()) return true;
            engine.Frame(kStep);
        }
        return done();
    }

    MiningManager& World() { return *MiningManager::Instance; }
    WorkerManager& Workers() { return *WorkerManager::Instance; }
    GameManager& Economy() { return *GameManager::Instance; }
    LayerScript& Layer(int i) { return *World().layerScript[static_cast<std::size_t>(i)]; }
    LayerPath& Path(int i) { return *World().paths[static_cast<std::size_t>(i)]; }
    WorkerScript& Miner(int i) { return *Workers().workerList[static_cast<std::size_t>(i)]; }
    int MinerCount() { return static_cast<int>(Workers().workerList.size()); }

    // Runs until miner i stands in `state`.
    bool RunUntilState(int i, WorkerState state, double maxSeconds = 60) {
        return RunUntil([&] { return Miner(i).workerState == state; }, maxSeconds);
    }

    MemoryStore store;
};

}  // namespace strata::test
