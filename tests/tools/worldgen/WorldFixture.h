#pragma once
// An engine for checking the shipped worlds: the content folder of the repository, every type
// of the game registered, the materials of content/materials.json, and a log whose warnings and
// errors the tests read.
#include "tests/engine/core/EngineFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Physics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/economy/Preferences.h"
#include "game/mine/MineTypes.h"
#include "platform/portable/DirectoryContentSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace strata::test {

class WorldTest : public EngineTest {
protected:
    static constexpr double kStep = 0.02;  // one frame = one physics step

    WorldTest() : directory(std::filesystem::path(STRATA_SOURCE_DIR) / "content") {
        engine.SetContent(&directory);
        RegisterAllTypes();
        Prefs::SetStore(&store);
        Preferences::ResetInstanceForTests();
        Materials::Clear();
        materials = nlohmann::json::parse(Read("materials.json"));
        materialProblems = Materials::Define(materials);
    }
    ~WorldTest() override {
        engine.CloseAllScenes();
        Preferences::ResetInstanceForTests();
        Prefs::SetStore(nullptr);
        Materials::Clear();
    }

    static std::string Read(const std::string& relative) {
        std::ifstream in(std::filesystem::path(STRATA_SOURCE_DIR) / "content" / relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }

    // Warnings and errors logged so far. Components the stone-drop part of the mine will bring
    // (named in the world files already) are not counted while no one has registered them.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& line : log->Since(0)) {
            if (line.level == LogLevel::Info) continue;
            bool pending = false;
            for (const char* type : kNotYetBuilt)
                pending = pending ||
                          (line.text.find("unknown component type '" + std::string(type) + "'") != std::string::npos &&
                           !TypeRegistry::Instance().Find(type));
            if (!pending) out.push_back(line.text);
        }
        return out;
    }

    static constexpr const char* kNotYetBuilt[] = {"OuterStone"};

    DirectoryContentSource directory;
    MemoryStore store;
    nlohmann::json materials;
    std::string materialProblems;  // what reading materials.json found wrong, as the game logs it
};

}  // namespace strata::test
