/*
 * Implements how a scene object switches activity through its subtree, takes ownership of
 * components, dispatches named operations and is found by path or tag. _activeSelf holds the
 * object's own setting, while _activeInHierarchy also depends on the parent's. SetActive and
 * OnParentChanged both end in RefreshActive, which updates the second flag and runs the enabling
 * or disabling that follows, but only once _live is set. Adding components and the static searches
 * use Engine::Current(), so an engine must be current first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/CallLoggingErrors.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SiblingNames.h"
#include "engine/core/TypeRegistry.h"

namespace strata {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform(this) {}

// Defined here because the header only forward-declares Component, and destroying the unique_ptrs
// needs the complete type.
GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const Transform* t = &transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->_scene;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActive();
}

// The component must not be null. Its back pointers and flags are set before Register, which
// receives nothing but the component. On an object that is not live or not active it is registered
// without being activated.
Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::uint32_t flags) {
    Component* c = component.get();
    c->gameObject = this;
    c->transform = &transform;
    c->_flags = flags;
    _components.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.Register(c);
    if (_live && _activeInHierarchy) engine.ActivateComponent(c);
    return c;
}

void GameObject::RefreshActive() {
    if (!_live) return;
    Transform* parent = transform.parent();
    bool now = _activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    // Children depend on this object only through this flag, so an unchanged value ends the walk:
    // switching on a child of an inactive parent stops here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    Engine& engine = Engine::Current();
    if (now) {
        // Walked by index because a callback may add a component and reallocate the vector.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            if (!_activeInHierarchy) return;  // a callback turned the object off again
            engine.ActivateComponent(_components[i].get());
        }
    } else {
        engine.scheduler().StopRoutines(this);
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!c->_onEnabled) continue;
            // Cleared before the callback, so a nested deactivation from OnDisable cannot call it
            // twice.
            c->_onEnabled = false;
            CallLoggingErrors("OnDisable", c, [c] { c->OnDisable(); });
        }
    }
    // Copied because callbacks may reparent children during the loop; one that has moved away no
    // longer takes its state from here.
    std::vector<Transform*> children = transform.children();
    for (Transform* child : children) {
        if (child->parent() != &transform) continue;
        child->gameObject()->RefreshActive();
    }
}

void GameObject::OnParentChanged(Scene* oldScene) {
    Engine& engine = Engine::Current();
    bool isRoot = transform.parent() == nullptr;
    // A set _scene marks an object still listed as a root; moving from one parent to another
    // touches no root list.
    if (!isRoot && _scene) engine.RemoveRoot(this);
    if (isRoot && !_scene) engine.AddRoot(this, oldScene ? oldScene : engine.activeScene());
    RefreshActive();
}

bool GameObject::SendMessage(const std::string& operation, const nlohmann::json& args) {
    bool handled = false;
    // Arguments that are not an array count as none for the lookup, yet are passed on unchanged;
    // [3, "a"] looks for an operation taking two.
    int arity = args.is_array() ? static_cast<int>(args.size()) : 0;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->IsDestroyed()) continue;
        const TypeInfo* type = TypeRegistry::Instance().Of(*c);
        const OperationInfo* op = type ? type->FindOperation(operation, arity) : nullptr;
        if (!op) continue;
        handled = true;
        CallLoggingErrors(operation.c_str(), c, [&] { op->call(*c, args); });
    }
    return handled;
}

bool GameObject::SendMessage(const std::string& operation) { return SendMessage(operation, nlohmann::json::array()); }

std::string GameObject::Path() const {
    std::string path;
    const Transform* t = &transform;
    for (; t->parent(); t = t->parent())
        path = "/" +
               sibling::Segment(t->parent()->children(), const_cast<Transform*>(t),
                                [](const Transform* c) -> const std::string& { return c->gameObject()->name; }) +
               path;
    GameObject* root = t->gameObject();
    Scene* s = root->_scene;
    if (s)
        path = "/" +
               sibling::Segment(s->GetRootGameObjects(), root,
                                [](const GameObject* g) -> const std::string& { return g->name; }) +
               path;
    else path = "/" + root->name + path;
    return "/" + (s ? s->name : std::string()) + path;
}

GameObject* GameObject::Find(std::string_view path) {
    GameObject* go = Engine::Current().ResolvePath(path);
    return go && go->activeInHierarchy() ? go : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    auto all = FindGameObjectsWithTag(t);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Current().loadedScenes()) {
        std::vector<Transform*> stack;
        for (GameObject* root : s->GetRootGameObjects()) stack.push_back(&root->transform);
        while (!stack.empty()) {
            Transform* tr = stack.back();
            stack.pop_back();
            GameObject* go = tr->gameObject();
            if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
            if (go->tag == t) out.push_back(go);
            // Pushed in reverse so that the first child is popped next: children a, b go on as b,
            // a, and a's whole subtree is visited before b.
            for (auto it = tr->children().rbegin(); it != tr->children().rend(); ++it) stack.push_back(*it);
        }
    }
    return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return _roots;  // destroyed roots leave the list when they are freed
}

}  // namespace strata
