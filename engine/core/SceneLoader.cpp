/*
 * Queues scene loads and carries them out in order, with at most one activation per
 * ProcessSceneLoads call. An operation has its file read and parsed, waits at the front until
 * activation is allowed, then replaces the active scene. The caller follows it through the shared
 * operation object.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/log/Debug.h"

namespace strata {

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    _sceneLoads.push_back(op);
    return op;
}

void SceneLoader::ProcessSceneLoads() {
    while (!_sceneLoads.empty()) {
        auto op = _sceneLoads.front();
        // Read once: an operation held back by allowSceneActivation comes up again on later calls
        // and must not be parsed again.
        if (!op->_loaded) {
            std::string path = "scenes/" + op->sceneName + ".json";
            auto text = _engine._options.content ? _engine._options.content->ReadText(path) : std::nullopt;
            std::string fault;
            if (!text) fault = "no such scene file (" + path + ")";
            else {
                op->_definition = nlohmann::json::parse(*text, nullptr, false);
                if (op->_definition.is_discarded()) fault = "the file is not valid JSON (" + path + ")";
                else if (!op->_definition.is_object() || !op->_definition.contains("objects") ||
                         !op->_definition["objects"].is_array())
                    fault = "the file has no \"objects\" array (" + path + ")";
            }
            if (!fault.empty()) {
                Debug::LogError("Scene '" + op->sceneName + "' could not be loaded: " + fault);
                op->_failed = true;
                op->_done = true;
                // Taken off the queue before the callbacks run, so one that starts another load
                // does not disturb this removal; the loop then goes on to the next load.
                _sceneLoads.erase(_sceneLoads.begin());
                for (auto& cb : op->_completed) cb();
                continue;
            }
            op->_loaded = true;
            op->_progress = 0.9f;
        }
        // An operation that is held back also holds up every load queued behind it.
        if (!op->allowSceneActivation) return;
        _sceneLoads.erase(_sceneLoads.begin());
        ActivateScene(*op);
        return;  // one activation per frame
    }
}

void SceneLoader::ActivateScene(AsyncOperation& op) {
    // The old scene closes first: its objects are disabled and destroyed, so they save.
    for (GameObject* root : _engine._activeScene->GetRootGameObjects()) _engine.DestroyNow(root);
    _engine.Compact();
    _engine._activeScene = std::make_unique<Scene>(op.sceneName);
    ObjectBuilder builder(_engine, "scenes/" + op.sceneName + ".json");
    std::vector<GameObject*> roots;
    for (const auto& def : op._definition["objects"]) {
        GameObject* root = builder.BuildRoot(def, nullptr, _engine._activeScene.get(), true);
        if (!root) {
            Debug::LogError("scenes/" + op.sceneName + ".json: " + builder.error());
            continue;
        }
        roots.push_back(root);
    }
    // Waits until all roots are built, so fields of the first can refer to the last, and comes
    // before any root goes live.
    builder.ApplyFields();
    op._definition = nlohmann::json();
    // A root that is gone by its turn, say destroyed while an earlier one went live, is skipped.
    for (GameObject* root : roots)
        if (_engine._objectsById.count(root->instanceId())) _engine.SetLive(root);
    op._progress = 1.0f;
    op._done = true;
    for (auto& cb : op._completed) cb();
}

}  // namespace strata
