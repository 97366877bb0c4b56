#pragma once
// An object of a scene: a name, an active flag, a transform, a tag, a layer and components.
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace strata {

class Component;
class Engine;
class Scene;

// Declared ahead because AddComponent<T>() calls it; the body follows the class.
template <class T>
constexpr std::uint32_t LifecycleFlagsOf();

// One byte per component class, whose address names the class: a component made as a T carries
// &kExactTypeTag<T>, so its exact class is told in one comparison.
template <class T>
inline constexpr char kExactTypeTag = 0;

// The component as a T, or null. A final type is matched by its exact type, which costs a
// fraction of a dynamic_cast; the engine looks up its own final types (rect transforms, canvas
// groups, cameras) many times a frame. Its class tag answers in one comparison, where comparing
// type_info would compare the two class names whenever they differ.
template <class T, class C>
T* ComponentAs(C* c) {
    if constexpr (std::is_final_v<T>) {
        if (const void* tag = c->exactTypeTag())
            return tag == &kExactTypeTag<std::remove_cv_t<T>> ? static_cast<T*>(c) : nullptr;
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

class GameObject {
public:
    explicit GameObject(std::string objectName = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    std::uint64_t instanceId() const { return _id; }
    bool IsDestroyed() const { return _destroyPending; }
    Scene* scene() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        c->_exactType = &kExactTypeTag<T>;
        return static_cast<T*>(AddComponent(std::move(c), LifecycleFlagsOf<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component, std::uint32_t flags);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the registered operation of that name on every component that has one.
    // Returns true when at least one component had it.
    bool SendMessage(const std::string& operation, const nlohmann::json& args);
    bool SendMessage(const std::string& operation);

    // The object's path from its scene root: "/Canvas/Panel/Button".
    std::string Path() const;

    // Finds an active object by path from the roots of the loaded scenes ("Canvas/Panel").
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class ObjectBuilder;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : transform.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void OnParentChanged(Scene* oldScene);
    void RefreshActive();

    std::uint64_t _id = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _live = false;  // built completely and handed to the engine; lifecycle runs from then on
    bool _destroyPending = false;
    bool _removed = false;    // out of the engine's table of objects; freed at its next compaction
    Scene* _scene = nullptr;  // only meaningful on roots
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
constexpr std::uint32_t LifecycleFlagsOf() {
    std::uint32_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= 1u;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= 2u;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= 4u;
    if constexpr (!std::is_same_v<decltype(&T::OnSaveState), void (Component::*)()>) flags |= 8u;
    return flags;
}

}  // namespace strata
