#pragma once
// Addressable assets (object trees loaded by key, completing on a later frame) and resources
// loaded by path. Keys map to files of the content folder:
//   Addressables "World_0"           -> worlds/World_0.json
//   Resources    "GDPR/GDPRCanvas"   -> resources/GDPR/GDPRCanvas.json
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

// What a load hands back: the instance on success, else a text that names the file and the fault.
struct AssetResult {
    GameObject* instance = nullptr;
    std::string error;
    bool ok() const { return instance != nullptr; }
};

class Addressables {
public:
    // Instantiates the asset under `parent` (the active scene when null) on a later frame, then
    // calls `done` on the main thread. A missing or malformed asset gives an error and no instance.
    static void InstantiateAsync(const std::string& key, Transform* parent,
                                 std::function<void(const AssetResult&)> done);
    static std::string PathOf(const std::string& key) { return "worlds/" + key + ".json"; }
};

class Resources {
public:
    // The parsed definition, or null (with a log line) when missing or malformed.
    static const nlohmann::json* Load(const std::string& path);
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
};

// Joins the frame loop to complete addressable loads.
class AssetSystem final : public EngineSystem {
public:
    struct Pending {
        std::string key;
        std::uint64_t parentId = 0;
        bool hasParent = false;
        long long requestedFrame = 0;
        std::function<void(const AssetResult&)> done;
    };
    AssetSystem();
    ~AssetSystem() override;
    void AfterUpdate() override;
    // While an asset is placed a slice at a time (EngineOptions::placementSlice).
    bool HoldsFrame() const override { return _placing != nullptr; }
    void Add(Pending p) { _pending.push_back(std::move(p)); }
    std::size_t PendingCount() const { return _pending.size() + (_ready.size() - _nextReady); }
    // How far the asset being placed is, from 0 to 1; 1 when none is.
    float placementProgress() const;
    std::map<std::string, nlohmann::json> resources;

private:
    struct Placement;
    // Loads one asset, in one go or (with a slice) only starting it; the result when it is done.
    bool Load(Pending& p, AssetResult& result);
    // One slice of the asset being placed; true once it is done (`result` then holds it).
    bool Place(AssetResult& result);
    void Finish(Pending& p, AssetResult& result);

    std::vector<Pending> _pending;
    std::vector<Pending> _ready;  // due this frame, in the order asked
    std::size_t _nextReady = 0;
    std::unique_ptr<Placement> _placing;
};

}  // namespace strata
