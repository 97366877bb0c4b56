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

    // The same tree as BuildRoot builds, the same objects in the same order, a slice at a time:
    // BeginRoot sets it up, each Step builds up to `objects` more and is true once the tree is
    // done (root() is then the tree, or null with error() saying why).
    void BeginRoot(const nlohmann::json& definition, Transform* parent, Scene* scene);
    bool Step(int objects);
    GameObject* root() const { return _root; }
    // ApplyFields a slice at a time: up to `count` components' fields; true once all are set.
    bool ApplySomeFields(std::size_t count);
    // The share of the gathered fields set so far, from 0 to 1.
    float fieldsDone() const {
        return _pending.empty() ? 1.0f : static_cast<float>(_applied) / static_cast<float>(_pending.size());
    }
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
    // One object still to build or whose children are still being built.
    struct Frame {
        const nlohmann::json* def;
        Transform* parent;
        Scene* scene;
        int depth;
        GameObject* go = nullptr;
        const nlohmann::json* children = nullptr;
        std::size_t nextChild = 0;
    };
    GameObject* Build(const nlohmann::json& def, Transform* parent, Scene* scene, Context* context, int depth);
    // The object of a definition without the definition's "children" (a prefab instance with its own).
    // `where` names it in problems, as the children's problems do.
    GameObject* BuildNode(const nlohmann::json& def, Transform* parent, Scene* scene, Context* context, int depth,
                          std::string* where);
    // The definition's "children" array, or null (a problem logged when it is not an array).
    const nlohmann::json* ChildrenOf(const nlohmann::json& def, const std::string& where);
    bool ApplyObjectKeys(GameObject* go, const nlohmann::json& def, const std::string& where);
    void AddComponents(GameObject* go, const nlohmann::json& list, Context* context, const std::string& where);
    void Problem(const std::string& text);
    void ApplyFieldsOf(std::size_t begin, std::size_t end);

    Engine& _engine;
    std::string _source;
    std::vector<std::unique_ptr<Context>> _contexts;
    std::vector<PendingFields> _pending;
    std::size_t _applied = 0;   // of _pending, by ApplySomeFields
    std::vector<Frame> _stack;  // the tree being built by Step
    Context* _stepContext = nullptr;
    GameObject* _root = nullptr;
    int _made = 0;  // objects made so far
    std::vector<std::string> _problems;
    std::string _error;
};

}  // namespace strata
