/*
 * Turns JSON definitions into GameObject trees in two passes. The first makes the objects and
 * components and queues the components' field values; the second sets those values once the trees
 * exist, so a reference can point at an object built later. Build walks a tree by recursion and
 * Step does it in slices with its own stack, and both make each object through BuildNode. Queued
 * entries hold raw pointers to contexts the builder owns, so it must outlive the field pass.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"

#include <algorithm>

namespace strata {

// The roots that reference paths are looked up from while fields are set. Each prefab instance has
// its own, while all roots of a scene share one.
struct ObjectBuilder::Context final : RefResolver {
    bool sceneRoots = false;
    std::vector<GameObject*> roots;

    GameObject* ResolveObject(const std::string& path) const override {
        if (path.empty() || roots.empty()) return nullptr;
        if (path[0] == '/') return Engine::Current().ResolvePath(path);
        if (!sceneRoots) {
            if (path == ".") return roots.front();
            Transform* t = roots.front()->transform.Find(path);
            return t ? t->gameObject() : nullptr;
        }
        // In a scene the first segment picks a root: "Canvas/Hud" splits into "Canvas" and "Hud",
        // and "Canvas" alone leaves an empty rest, which means the root itself.
        std::string_view rest = path;
        std::string_view first = rest.substr(0, rest.find('/'));
        rest = first.size() < rest.size() ? rest.substr(first.size() + 1) : std::string_view{};
        for (GameObject* root : roots) {
            // Root names may repeat, so a matching root that lacks the rest of the path does not
            // end the search; the next root of that name is tried.
            if (root->name != first) continue;
            if (rest.empty()) return root;
            if (Transform* t = root->transform.Find(rest)) return t->gameObject();
        }
        return nullptr;
    }
};

ObjectBuilder::ObjectBuilder(Engine& engine, std::string source) : _engine(engine), _source(std::move(source)) {}
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::Problem(const std::string& text) {
    _problems.push_back(text);
    Debug::LogError(_source + ": " + text);
}

GameObject* ObjectBuilder::BuildRoot(const nlohmann::json& definition, Transform* parent, Scene* scene,
                                     bool fileRootIsScene) {
    Context* context = nullptr;
    // The first scene root pushes its context before building, so it stays at the front although
    // prefabs push theirs behind it, and later roots find it there.
    if (fileRootIsScene && !_contexts.empty() && _contexts.front()->sceneRoots) {
        context = _contexts.front().get();
    } else {
        _contexts.push_back(std::make_unique<Context>());
        context = _contexts.back().get();
        context->sceneRoots = fileRootIsScene;
    }
    GameObject* go = Build(definition, parent, scene, context, 0);
    if (go) context->roots.push_back(go);
    return go;
}

// Touches just the keys that are present, so on a prefab instance the rest keep the prefab's
// values.
bool ObjectBuilder::ApplyObjectKeys(GameObject* go, const nlohmann::json& def, const std::string& where) {
    auto readVec = [&](const char* key, Vector3& out) {
        if (!def.contains(key)) return;
        float f[3] = {0, 0, 0};
        auto err = detail::FloatsFromJson(def[key], f, 3, 3);
        if (err.empty()) out = {f[0], f[1], f[2]};
        else Problem(where + "." + key + ": " + err);
    };
    if (def.contains("name")) {
        if (def["name"].is_string()) go->name = def["name"].get<std::string>();
        else Problem(where + ".name: expected a text");
    }
    if (def.contains("tag") && def["tag"].is_string()) go->tag = def["tag"].get<std::string>();
    if (def.contains("layer") && def["layer"].is_number_integer()) go->layer = def["layer"].get<int>();
    if (def.contains("active")) {
        if (def["active"].is_boolean()) go->_activeSelf = def["active"].get<bool>();
        else Problem(where + ".active: expected true or false");
    }
    readVec("position", go->transform.localPosition);
    Vector3 euler{0, 0, 0};
    // Without this check, an instance that gives no rotation would have the prefab's turned back
    // to zero.
    if (def.contains("rotation")) {
        readVec("rotation", euler);
        go->transform.localRotation = math::Euler(euler);
    }
    readVec("scale", go->transform.localScale);
    return true;
}

void ObjectBuilder::AddComponents(GameObject* go, const nlohmann::json& list, Context* context,
                                  const std::string& where) {
    if (!list.is_array()) {
        Problem(where + ".components: expected an array");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Problem(where + ": a component entry needs a \"type\"");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || !type->create) {
            Problem(where + ": unknown component type '" + typeName + "'");
            continue;
        }
        std::unique_ptr<Component> made = type->create();
        made->_exactType = type->exactType;
        Component* c = go->AddComponent(std::move(made), type->lifecycleFlags);
        if (entry.contains("enabled") && entry["enabled"].is_boolean()) c->_enabled = entry["enabled"].get<bool>();
        // The values are copied, so the queue does not need the definition to stay alive. A
        // component without "fields" is not queued here, so OnFieldsLoaded reaches it just through
        // a prefab override.
        if (entry.contains("fields")) _pending.push_back({c, type, entry["fields"], context, where + ":" + typeName});
    }
}

GameObject* ObjectBuilder::Build(const nlohmann::json& def, Transform* parent, Scene* scene, Context* context,
                                 int depth) {
    std::string where;
    GameObject* go = BuildNode(def, parent, scene, context, depth, &where);
    if (!go) return nullptr;
    if (const nlohmann::json* children = ChildrenOf(def, where))
        for (const auto& child : *children) {
            GameObject* c = Build(child, &go->transform, nullptr, context, depth + 1);
            // A null child with no error set, such as a missing prefab, is left out and its
            // siblings go on; with an error the null travels up and ends the whole tree.
            if (!c && !_error.empty()) return nullptr;
        }
    return go;
}

const nlohmann::json* ObjectBuilder::ChildrenOf(const nlohmann::json& def, const std::string& where) {
    if (!def.contains("children")) return nullptr;
    const auto& children = def["children"];
    if (children.is_array()) return &children;
    Problem(where + ".children: expected an array");
    return nullptr;
}

// Keeps a pointer to the definition, which Step goes on reading, so the caller must keep it alive
// and unchanged until Step returns true.
void ObjectBuilder::BeginRoot(const nlohmann::json& definition, Transform* parent, Scene* scene) {
    _contexts.push_back(std::make_unique<Context>());
    _stepContext = _contexts.back().get();
    _root = nullptr;
    _stack.clear();
    _stack.push_back(Frame{&definition, parent, scene, 0});
}

bool ObjectBuilder::Step(int objects) {
    // A target on the running total, at least one object ahead so that Step(0) still advances. It
    // can be overshot, as a prefab is built whole inside BuildNode: with 10 made and 4 asked for,
    // a 20-object prefab begun at 13 ends the slice at 33.
    const int stopAt = _made + std::max(objects, 1);
    while (!_stack.empty()) {
        if (_made >= stopAt) return false;
        // An index, not a reference, because pushing a child may move the frames.
        const std::size_t top = _stack.size() - 1;
        if (!_stack[top].go) {
            const Frame f = _stack[top];
            std::string where;
            GameObject* go = BuildNode(*f.def, f.parent, f.scene, _stepContext, f.depth, &where);
            // A fault stops the whole tree, as in Build; a child that could not be made is skipped.
            if (!go && (!_error.empty() || top == 0)) {
                _stack.clear();
                return true;
            }
            if (!go) {
                _stack.pop_back();
                continue;
            }
            _stack[top].go = go;
            _stack[top].children = ChildrenOf(*f.def, where);
        }
        const nlohmann::json* children = _stack[top].children;
        if (children && _stack[top].nextChild < children->size()) {
            // Counted on before the push, because this frame comes up again only when the child's
            // whole subtree is finished.
            const nlohmann::json* child = &(*children)[_stack[top].nextChild++];
            _stack.push_back(Frame{child, &_stack[top].go->transform, nullptr, _stack[top].depth + 1});
            continue;
        }
        if (top == 0) {
            _root = _stack[0].go;
            _stepContext->roots.push_back(_root);
        }
        _stack.pop_back();
    }
    return true;
}

bool ObjectBuilder::ApplySomeFields(std::size_t count) {
    // With 10 entries queued and a count of 4, calls end at 4, 8 and 10; the last empties the
    // queue and returns true, after which fieldsDone() reads 1. A count of 0 is treated as 1.
    const std::size_t end = std::min(_pending.size(), _applied + std::max<std::size_t>(count, 1));
    ApplyFieldsOf(_applied, end);
    _applied = end;
    if (_applied < _pending.size()) return false;
    _pending.clear();
    _applied = 0;
    return true;
}

GameObject* ObjectBuilder::BuildNode(const nlohmann::json& def, Transform* parent, Scene* scene, Context* context,
                                     int depth, std::string* whereOut) {
    // Children and prefabs each add a level, so a prefab that includes itself is stopped at depth
    // 65 instead of recursing without end.
    if (depth > 64) {
        _error = "object trees nest too deep (a prefab that contains itself?)";
        return nullptr;
    }
    if (!def.is_object()) {
        _error = "an object definition must be a JSON object";
        return nullptr;
    }
    GameObject* go = nullptr;
    Context* own = context;
    std::string where;
    if (def.contains("prefab")) {
        if (!def["prefab"].is_string()) {
            _error = "\"prefab\" must name a prefab";
            return nullptr;
        }
        std::string prefab = def["prefab"].get<std::string>();
        const nlohmann::json* prefabDef = _engine.PrefabDefinition(prefab);
        if (!prefabDef) {
            Problem("prefab '" + prefab + "' could not be loaded");
            return nullptr;
        }
        _contexts.push_back(std::make_unique<Context>());
        Context* prefabContext = _contexts.back().get();
        // The inner build attaches the root to the parent or scene, so nothing is attached here.
        // The prefab's own fields are queued by the time it returns, ahead of this instance's
        // overrides, which therefore win when both set one field.
        go = Build(*prefabDef, parent, scene, prefabContext, depth + 1);
        if (!go) return nullptr;
        prefabContext->roots.push_back(go);
        where = go->name;
        ApplyObjectKeys(go, def, where);
        if (def.contains("overrides")) {
            const auto& overrides = def["overrides"];
            if (!overrides.is_object()) Problem(where + ".overrides: expected an object");
            else
                for (auto it = overrides.begin(); it != overrides.end(); ++it) {
                    const TypeInfo* type = TypeRegistry::Instance().Find(it.key());
                    Component* target = nullptr;
                    // IsA lets an override keyed by a base type reach a derived component; the
                    // first match in the object's component order takes it.
                    for (auto& c : go->_components)
                        if (type && TypeRegistry::Instance().Of(*c) && TypeRegistry::Instance().Of(*c)->IsA(it.key())) {
                            target = c.get();
                            break;
                        }
                    if (!target) {
                        Problem(where + ".overrides: no component '" + it.key() + "' on the prefab");
                        continue;
                    }
                    // Uses the outer context, so paths in overrides start from the file that
                    // places the prefab, not from the prefab's root.
                    _pending.push_back(
                        {target, TypeRegistry::Instance().Of(*target), it.value(), context, where + ":" + it.key()});
                }
        }
    } else {
        go = _engine.NewObject("GameObject");
        ++_made;
        go->_activeSelf = true;
        if (parent) go->transform.SetParent(parent, false);
        else if (scene) _engine.AddRoot(go, scene);
        ApplyObjectKeys(go, def, "object");
        where = go->name;
        if (def.contains("components")) AddComponents(go, def["components"], own, where);
    }
    if (def.contains("prefab")) {
        // Added after the overrides were matched, so an override never lands on these extra
        // components.
        if (def.contains("components")) AddComponents(go, def["components"], context, where);
    }
    *whereOut = where;
    return go;
}

// Also finishes a pass that ApplySomeFields began, starting at the first entry not yet done.
void ObjectBuilder::ApplyFields() {
    ApplyFieldsOf(_applied, _pending.size());
    _pending.clear();
    _applied = 0;
}

void ObjectBuilder::ApplyFieldsOf(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        auto& p = _pending[i];
        if (!p.fields.is_object()) {
            Problem(p.where + ".fields: expected an object");
            continue;
        }
        // nlohmann::json keeps object keys sorted, so fields are set in key order, not in the
        // order of the file.
        for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
            const FieldInfo* field = p.type->FindField(it.key());
            if (!field) {
                Problem(p.where + ": unknown field '" + it.key() + "'");
                continue;
            }
            std::string err = field->set(*p.component, it.value(), *p.context);
            if (!err.empty()) Problem(p.where + "." + it.key() + ": " + err);
        }
        // Runs once per queued entry, even when some fields failed; a component with both its own
        // fields and a prefab override gets it twice.
        p.component->OnFieldsLoaded();
    }
}

}  // namespace strata
