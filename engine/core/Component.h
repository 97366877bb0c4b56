#pragma once
// Base of everything the engine drives: the lifecycle callbacks, delayed calls and routines.
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace strata {

class Collider;
class Engine;
class GameObject;
class Transform;
struct TypeInfo;

// Which callbacks a component class overrides, found at compile time so the frame loop only
// visits components that have something to do.
enum LifecycleFlag : std::uint32_t {
    HasUpdate = 1u << 0,
    HasFixedUpdate = 1u << 1,
    HasLateUpdate = 1u << 2,
    HasSaveState = 1u << 3,
};

using RoutineId = std::uint64_t;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;
    std::uint64_t instanceId() const { return _id; }
    // The registered type, or nullptr for a class that was never registered.
    const TypeInfo* typeInfo() const;
    std::string typeName() const;
    bool IsDestroyed() const { return _destroyed; }
    // &kExactTypeTag of the class it was made as, or null when it was made without one.
    const void* exactTypeTag() const { return _exactType; }

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnLowMemory() {}
    // The autosave, while the game plays on: write your state to the store now. Making it
    // durable is the caller's (one Save for all components).
    virtual void OnSaveState() {}
    // The component's fields from its scene or prefab file are all set (before Awake): a label
    // can put its words into the player's language here.
    virtual void OnFieldsLoaded() {}

    // Delayed calls of a named operation of this component, in game time. They keep firing
    // while the component is disabled and die with it.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;
    // A delayed call of code rather than of a registered operation; `label` names it for CancelInvoke.
    void Invoke(std::function<void()> work, float delay, const std::string& label = {});

    // Step-by-step routines: run at once up to their first wait, then after Update each frame.
    // They stop when the object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class ObjectBuilder;
    std::uint64_t _id = 0;
    const void* _exactType = nullptr;
    std::uint32_t _flags = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _onEnabled = false;  // OnEnable ran and OnDisable has not
    bool _destroyed = false;
    bool _updateCandidate = false;  // in the engine's list of updates that may run
};

}  // namespace strata

#include "engine/core/GameObject.h"

namespace strata {
template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}
}  // namespace strata
