/*
 * Creates object trees from JSON content files in two ways. InstantiateAsync queues a request that
 * AssetSystem::AfterUpdate completes on a later frame and reports through a callback. Resources
 * reads at once and keeps the parsed definition in AssetSystem's map for later calls. Both hand
 * the definition to Engine::InstantiateDefinition.
 */
#include "engine/assets/Assets.h"

#include "engine/log/Debug.h"

namespace strata {

void Addressables::InstantiateAsync(const std::string& key, Transform* parent, std::function<void(const AssetResult&)> done) {
    Engine& engine = Engine::Current();
    AssetSystem::Pending p;
    p.key = key;
    // The parent is kept as an id, since a pointer could dangle by the time the request completes.
    // The flag records that a parent was asked for.
    p.hasParent = parent != nullptr;
    p.parentId = parent ? parent->gameObject()->instanceId() : 0;
    p.requestedFrame = engine.frameCount();
    p.done = std::move(done);
    engine.System<AssetSystem>().Add(std::move(p));
}

void AssetSystem::AfterUpdate() {
    if (_pending.empty()) return;
    Engine& engine = Engine::Current();
    std::vector<Pending> ready;
    std::vector<Pending> waiting;
    // A request made in frame 10 is held back by that frame's AfterUpdate and completed in frame
    // 11.
    for (auto& p : _pending) (p.requestedFrame < engine.frameCount() ? ready : waiting).push_back(std::move(p));
    // Put back before any callback runs, so a callback may request another asset: the new entry
    // goes into _pending and not into the list being walked.
    _pending.swap(waiting);
    for (auto& p : ready) {
        AssetResult result;
        std::string path = Addressables::PathOf(p.key);
        auto text = engine.content() ? engine.content()->ReadText(path) : std::nullopt;
        if (!text) {
            result.error = "asset '" + p.key + "' not found (" + path + ")";
        } else {
            auto def = nlohmann::json::parse(*text, nullptr, false);
            if (def.is_discarded()) result.error = path + " is not valid JSON";
            else if (!def.is_object()) result.error = path + " must hold one object tree";
            else {
                Transform* parent = nullptr;
                if (p.hasParent) {
                    // The parent may have gone while the asset loaded.
                    GameObject* go = engine.FindById(p.parentId);
                    // With a null parent the instance becomes a root of the active scene.
                    parent = go ? &go->transform : nullptr;
                }
                std::string error;
                result.instance = engine.InstantiateDefinition(def, parent, &error);
                if (!result.instance) result.error = path + ": " + error;
            }
        }
        if (!result.ok()) Debug::LogError("Asset load failed: " + result.error);
        if (p.done) p.done(result);
    }
}

const nlohmann::json* Resources::Load(const std::string& path) {
    Engine& engine = Engine::Current();
    auto& cache = engine.System<AssetSystem>().resources;
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    std::string file = "resources/" + path + ".json";
    auto text = engine.content() ? engine.content()->ReadText(file) : std::nullopt;
    // A failure is not cached, so the next call reads the file and logs again.
    if (!text) {
        Debug::LogError("Resource '" + path + "' not found (" + file + ")");
        return nullptr;
    }
    auto def = nlohmann::json::parse(*text, nullptr, false);
    if (def.is_discarded() || !def.is_object()) {
        Debug::LogError("Resource '" + path + "' is not a valid object tree (" + file + ")");
        return nullptr;
    }
    // A std::map does not move its elements, so pointers handed out earlier stay valid when more
    // resources are added.
    return &(cache[path] = std::move(def));
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    const nlohmann::json* def = Resources::Load(path);
    return def ? Engine::Current().InstantiateDefinition(*def, parent) : nullptr;
}

}  // namespace strata
