#pragma once
// Loads scenes by name from the content (scenes/NAME.json) in the background of the frame loop,
// with held activation: a load completes, then waits until it is allowed to replace the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

class Engine;

class AsyncOperation {
public:
    std::string sceneName;
    bool allowSceneActivation = true;
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool failed() const { return _failed; }
    void OnCompleted(std::function<void()> callback) { _completed.push_back(std::move(callback)); }

private:
    friend class SceneLoader;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _loaded = false;
    nlohmann::json _definition;
    std::vector<std::function<void()>> _completed;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : _engine(engine) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

private:
    friend class Engine;
    // Called by the engine's frame before anything else runs: reads pending scene files and
    // activates at most one scene.
    void ProcessSceneLoads();
    void ActivateScene(AsyncOperation& op);

    Engine& _engine;
    std::vector<std::shared_ptr<AsyncOperation>> _sceneLoads;
};

}  // namespace strata
