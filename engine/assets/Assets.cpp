/*
 * Makes live objects from JSON object trees, either queued by key or at once through Resources.
 * InstantiateAsync adds a request, and a later AfterUpdate takes it up when its file is at hand.
 * Load then builds the whole tree in one go or, when a placement slice is set, starts a job that
 * Place carries on over the following calls, one asset at a time. Finish logs a failure and calls
 * the requester back in either case. Resources keeps its parsed definitions in the AssetSystem and
 * reuses them.
 */
#include "engine/assets/Assets.h"

#include "engine/core/ObjectBuilder.h"
#include "engine/log/Debug.h"

#include <algorithm>

namespace strata {

void Addressables::InstantiateAsync(const std::string& key, Transform* parent,
                                    std::function<void(const AssetResult&)> done) {
    Engine& engine = Engine::Current();
    AssetSystem::Pending p;
    p.key = key;
    p.hasParent = parent != nullptr;
    // The parent is remembered by id rather than by pointer, since it may be destroyed before the
    // asset is placed.
    p.parentId = parent ? parent->gameObject()->instanceId() : 0;
    p.requestedFrame = engine.frameCount();
    p.done = std::move(done);
    engine.System<AssetSystem>().Add(std::move(p));
}

// The state of one sliced build, kept between frames: first the objects are made, then, once
// treeDone is set, their fields are filled in.
struct AssetSystem::Placement {
    nlohmann::json definition;
    std::unique_ptr<ObjectBuilder> builder;
    std::string path;
    std::size_t objects = 1;  // in the definition, for the progress
    std::size_t built = 0;
    bool treeDone = false;
};

// Defined here because destroying the owned Placement needs its full type, which only this file
// has.
AssetSystem::AssetSystem() = default;
AssetSystem::~AssetSystem() = default;

namespace {

// Counts the object itself and all below it: a root with two children, one of which has a child,
// gives 4.
std::size_t CountObjects(const nlohmann::json& def) {
    std::size_t n = 1;
    if (def.is_object())
        if (auto it = def.find("children"); it != def.end() && it->is_array())
            for (const auto& child : *it) n += CountObjects(child);
    return n;
}

}  // namespace

void AssetSystem::AfterUpdate() {
    Engine& engine = Engine::Current();
    // While a job is open the batch stays as it is, with _nextReady at the asset being built;
    // newer requests wait in _pending.
    if (!_placing) {
        if (_pending.empty()) return;
        // The loads due this frame: asked for on an earlier frame, their file at hand.
        std::vector<Pending> waiting;
        _ready.clear();
        _nextReady = 0;
        for (auto& p : _pending) {
            // Without a content source a request counts as arrived, so Load reports it as not
            // found instead of leaving it waiting for ever.
            const bool arrived = !engine.content() || engine.content()->Arrived(Addressables::PathOf(p.key));
            (p.requestedFrame < engine.frameCount() && arrived ? _ready : waiting).push_back(std::move(p));
        }
        _pending.swap(waiting);
    }
    while (_nextReady < _ready.size()) {
        Pending& p = _ready[_nextReady];
        AssetResult result;
        // An open job belongs to the entry at _nextReady, so it is continued rather than loaded
        // again.
        const bool done = _placing ? Place(result) : Load(p, result);
        if (!done) return;  // the frame is held until the asset is in place
        ++_nextReady;
        Finish(p, result);
    }
    _ready.clear();
    _nextReady = 0;
}

// True means the request is settled, whether it worked or failed with result.error set; false
// means a sliced job was opened and Place will settle it.
bool AssetSystem::Load(Pending& p, AssetResult& result) {
    Engine& engine = Engine::Current();
    std::string path = Addressables::PathOf(p.key);
    auto text = engine.content() ? engine.content()->ReadText(path) : std::nullopt;
    if (!text) {
        result.error = "asset '" + p.key + "' not found (" + path + ")";
        return true;
    }
    auto def = nlohmann::json::parse(*text, nullptr, false);
    if (def.is_discarded()) result.error = path + " is not valid JSON";
    else if (!def.is_object()) result.error = path + " must hold one object tree";
    else {
        Transform* parent = nullptr;
        if (p.hasParent) {
            // The parent may have gone while the asset loaded.
            GameObject* go = engine.FindById(p.parentId);
            parent = go ? &go->transform : nullptr;
        }
        if (engine.options().placementSlice > 0) {
            // Read and parsed in this slice; the objects follow in the next ones.
            _placing = std::make_unique<Placement>();
            _placing->path = path;
            // The definition moves into the job before the builder is started from it, because the
            // local one ends with this call.
            _placing->definition = std::move(def);
            _placing->objects = CountObjects(_placing->definition);
            _placing->builder = engine.BeginInstantiation(_placing->definition, parent);
            return false;
        }
        std::string error;
        result.instance = engine.InstantiateDefinition(def, parent, &error);
        if (!result.instance) result.error = path + ": " + error;
    }
    return true;
}

bool AssetSystem::Place(AssetResult& result) {
    Engine& engine = Engine::Current();
    Placement& job = *_placing;
    // At least 1, so an open job still moves on if the option is set to 0 meanwhile.
    const int slice = std::max(engine.options().placementSlice, 1);
    if (!job.treeDone) {
        job.treeDone = job.builder->Step(slice);
        // An estimate from the slice size, capped at the total: 10 objects in slices of 4 count as
        // 4, 8, then 10.
        job.built = std::min(job.objects, job.built + static_cast<std::size_t>(slice));
        // Even the step that completes the tree ends the frame here; the fields begin on the next
        // call.
        return false;
    }
    // Setting fields costs about what making the objects did: as many components a slice.
    if (!job.builder->ApplySomeFields(static_cast<std::size_t>(slice))) return false;
    std::string error;
    result.instance = engine.CompleteInstantiation(*job.builder, &error);
    if (!result.instance) result.error = job.path + ": " + error;
    // Closing the job makes AfterUpdate go through Load for the next entry.
    _placing.reset();
    return true;
}

void AssetSystem::Finish(Pending& p, AssetResult& result) {
    if (!result.ok()) Debug::LogError("Asset load failed: " + result.error);
    if (p.done) p.done(result);
}

float AssetSystem::placementProgress() const {
    if (!_placing) return 1.0f;
    const float built =
        static_cast<float>(_placing->built) / static_cast<float>(std::max<std::size_t>(_placing->objects, 1));
    // Most of it for making the objects, the rest for setting their fields.
    return _placing->treeDone ? 0.6f + 0.4f * _placing->builder->fieldsDone() : 0.6f * std::min(built, 1.0f);
}

// Only a valid definition is cached, so a missing or malformed file is read and logged again on
// each call.
const nlohmann::json* Resources::Load(const std::string& path) {
    Engine& engine = Engine::Current();
    auto& cache = engine.System<AssetSystem>().resources;
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    std::string file = "resources/" + path + ".json";
    auto text = engine.content() ? engine.content()->ReadText(file) : std::nullopt;
    if (!text) {
        Debug::LogError("Resource '" + path + "' not found (" + file + ")");
        return nullptr;
    }
    auto def = nlohmann::json::parse(*text, nullptr, false);
    if (def.is_discarded() || !def.is_object()) {
        Debug::LogError("Resource '" + path + "' is not a valid object tree (" + file + ")");
        return nullptr;
    }
    return &(cache[path] = std::move(def));
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    const nlohmann::json* def = Resources::Load(path);
    // Load has already logged the reason when there is no definition. Each call makes a new
    // instance from the shared one.
    return def ? Engine::Current().InstantiateDefinition(*def, parent) : nullptr;
}

}  // namespace strata
