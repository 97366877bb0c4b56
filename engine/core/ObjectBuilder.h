#pragma once
// Builds object trees from scene, prefab and world definitions (JSON):
//
//   { "name": "Miner", "active": true, "tag": "Worker", "layer": 0,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "WorkerScript", "enabled": true, "fields": { "speed": 2 } } ],
//     "children": [ ... ] }
//
// An entry may start from a prefab instead ("prefab": "Stone") and then override its name, pose
// and active flag, add children, and set fields per component type ("overrides": {"Type": {...}}).
// References are object paths within the same file: in a scene from its roots ("Canvas/Hud"),
// in a prefab or world from its root ("." is the root itself, "Body/Axe" a child).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

class Component;
class Engine;
class GameObject;
class Scene;
class Transform;
struct TypeInfo;

class ObjectBuilder {
public:
    // `source` names the file in log lines.
    ObjectBuilder(Engine& engine, std::string source);
    ~ObjectBuilder();

    // Builds one tree (not live yet). Scene roots pass the scene, nested trees the parent.
    GameObject* BuildRoot(const nlohmann::json& definition, Transform* parent, Scene* scene, bool fileRootIsScene);
    // Sets every field gathered while building; references may point anywhere in the trees.
    void ApplyFields();
    // Problems that were skipped over (unknown types, bad fields), one text each.
    const std::vector<std::string>& problems() const { return _problems; }
    // A fault that stopped a tree from being built.
    const std::string& error() const { return _error; }

private:
    struct Context;
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        nlohmann::json fields;
        Context* context;
        std::string where;
    };
    GameObject* Build(const nlohmann::json& def, Transform* parent, Scene* scene, Context* context, int depth);
    bool ApplyObjectKeys(GameObject* go, const nlohmann::json& def, const std::string& where);
    void AddComponents(GameObject* go, const nlohmann::json& list, Context* context, const std::string& where);
    void Problem(const std::string& text);

    Engine& _engine;
    std::string _source;
    std::vector<std::unique_ptr<Context>> _contexts;
    std::vector<PendingFields> _pending;
    std::vector<std::string> _problems;
    std::string _error;
};

}  // namespace strata
