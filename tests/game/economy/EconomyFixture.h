#pragma once
// An engine with the game's types registered, an in-memory store and content held in memory.
// Scenes can come from the shipped content folder or be written inline.
#include "tests/engine/core/EngineFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/log/MainThreadQueue.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/economy/EventManagerScript.h"
#include "game/economy/GameManager.h"
#include "game/economy/LoadingScene.h"
#include "game/economy/Preferences.h"
#include "game/economy/RemoteAbTesting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace strata::test {

class EconomyTest : public EngineTest {
protected:
    EconomyTest() {
        Prefs::SetStore(&store);
        Preferences::ResetInstanceForTests();
        MainThreadQueue::Clear();
        RegisterAllTypes();
        Screen::ResetToDefault();
        InputFeed::Clear();
    }
    ~EconomyTest() override {
        // Close while the store is still ours: closing scenes saves.
        engine.CloseAllScenes();
        GameManager::onDiamondsChanged = nullptr;
        GameManager::onShowMoveAbleGems = nullptr;
        LoadingScene::onStartupDone = nullptr;
        EventManagerScript::OnMoneyUpdated.Clear();
        MainThreadQueue::Clear();
        Preferences::ResetInstanceForTests();
        Prefs::SetStore(nullptr);
        InputFeed::Clear();
    }

    // A shipped file of the content folder, e.g. "scenes/GamePlay.json".
    void UseShipped(const std::string& relativePath) {
        std::ifstream in(std::string(STRATA_SOURCE_DIR) + "/content/" + relativePath);
        ASSERT_TRUE(in) << relativePath;
        std::stringstream text;
        text << in.rdbuf();
        content.files[relativePath] = text.str();
    }
    // The shipped scenes with every prefab, resource and controller they may instantiate.
    void UseShippedScenes() {
        for (const char* name : {"Launch", "singletonScene", "GamePlay", "ResetScene"})
            UseShipped(std::string("scenes/") + name + ".json");
        const std::filesystem::path root = std::filesystem::path(STRATA_SOURCE_DIR) / "content";
        for (const char* folder : {"prefabs", "resources", "anim"}) {
            if (!std::filesystem::exists(root / folder)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    UseShipped(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    void AddScene(const std::string& name, const std::string& objects) {
        content.files["scenes/" + name + ".json"] = R"({"name":")" + name + R"(","objects":)" + objects + "}";
    }
    // A world with nothing in it but its root, enough for the economy to find it in place.
    void AddEmptyWorld(int index) {
        content.files["worlds/World_" + std::to_string(index) + ".json"] =
            R"({"name":"World_)" + std::to_string(index) + R"("})";
    }
    void Load(const std::string& scene) {
        engine.LoadScene(scene);
        Frames(1);
    }
    std::string ActiveScene() const { return engine.activeScene()->name; }

    GameManager* NewManager() { return engine.CreateGameObject("GameManager")->AddComponent<GameManager>(); }

    // A registered field as the automation driver reads it.
    static Json FieldOf(const Component& c, const std::string& field) {
        const FieldInfo* info = c.typeInfo() ? c.typeInfo()->FindField(field) : nullptr;
        return info ? info->get(c) : Json();
    }

    bool Logged(const std::string& line) const { return log->Contains(line); }
    int CountLogged(const std::string& line) const {
        auto lines = log->Since(0);
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == line; }));
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogLine& l : log->Since(0))
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    bool LoggedStartingWith(const std::string& start, LogLevel level) const {
        auto lines = log->Since(0);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& l) { return l.level == level && l.text.rfind(start, 0) == 0; });
    }

    MemoryStore store;
};

}  // namespace strata::test
