#pragma once
// The runtime: owns every object and runs the frame loop; scene loading and delayed work are the
// scene loader's and the scheduler's.
#include "engine/core/Component.h"
#include "engine/core/ContentSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scheduler.h"
#include "engine/time/WallClock.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

class ObjectBuilder;

// A piece of the engine that joins the frame loop (tweens, physics, animators, UI).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep() {}         // after every component's FixedUpdate, once per physics step
    virtual void AfterUpdate() {}       // after Update, delayed calls and routines
    virtual void BeforeLateUpdate() {}  // after AfterUpdate of every system
    // True after an AfterUpdate that left work for the frame to wait for (a large asset placed a
    // slice at a time): the engine holds the frame there, and each later Frame call only calls
    // this system's AfterUpdate again until it is false; then the frame goes on.
    virtual bool HoldsFrame() const { return false; }
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnComponentDestroyed(Component&) {}
};

struct EngineOptions {
    const ContentSource* content = nullptr;
    const IWallClock* wallClock = nullptr;  // the device clock; a fixed manual one when absent
    std::uint64_t seed = 1;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    // Objects a held frame places of a large asset (a world), so that a page can go on drawing
    // while it is put in place; 0: in one go, within the frame that asked.
    int placementSlice = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that static helpers (Time, Random, Destroy...) use: the last one made current.
    // Asked for all through every frame, so it is read here rather than called.
    static Engine& Current() { return *s_current; }
    static bool HasCurrent() { return s_current != nullptr; }
    void MakeCurrent() { s_current = this; }

    // One frame, real time having advanced by realDelta seconds since the last one. While a frame
    // is held (frameHeld), a call only goes on with the held work and takes no time: the game sees
    // the held frame and the calls that finish it as one frame.
    void Frame(double realDelta);
    bool frameHeld() const { return _heldSystem != kNotHeld; }
    const EngineOptions& options() const { return _options; }

    // Time.
    double time() const { return _inFixedStep ? _fixedTime : _time; }
    double deltaTime() const { return _inFixedStep ? _options.fixedDeltaTime : _deltaTime; }
    double unscaledDeltaTime() const { return _unscaledDeltaTime; }
    double realtimeSinceStartup() const { return _realtime; }
    double fixedDeltaTime() const { return _options.fixedDeltaTime; }
    double fixedTime() const { return _fixedTime; }
    double timeScale() const { return _timeScale; }
    // Game time runs at most this many times faster than real time (a frame's game time is held
    // at maximumDeltaTime all the same, so faster would only be a promise not kept).
    static constexpr double kMaxTimeScale = 100.0;
    // Held within 0..kMaxTimeScale; a scale that is not a number stops game time.
    void SetTimeScale(double scale) { _timeScale = !(scale > 0) ? 0 : scale > kMaxTimeScale ? kMaxTimeScale : scale; }
    long long frameCount() const { return _frameCount; }
    RandomSource& random() { return _random; }
    // The device's local date-time, as the platform's wall clock tells it.
    DateTime Now() const { return _options.wallClock ? _options.wallClock->Now() : _fallbackClock.Now(); }
    void SetWallClock(const IWallClock* clock) { _options.wallClock = clock; }
    const ContentSource* content() const { return _options.content; }
    void SetContent(const ContentSource* content) { _options.content = content; }

    // Objects.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Builds an object tree from a prefab file (content/prefabs/NAME.json), live at once.
    GameObject* Instantiate(const std::string& prefabName, Transform* parent = nullptr);
    // Builds an object tree from a definition; the error text says what was wrong with it.
    GameObject* InstantiateDefinition(const nlohmann::json& definition, Transform* parent,
                                      std::string* error = nullptr);
    // InstantiateDefinition in slices: the builder's Step and ApplySomeFields do the work, then
    // CompleteInstantiation sets what is left and makes the tree live (null when it failed).
    std::unique_ptr<ObjectBuilder> BeginInstantiation(const nlohmann::json& definition, Transform* parent);
    GameObject* CompleteInstantiation(ObjectBuilder& builder, std::string* error = nullptr);
    // Takes effect at the end of the frame (or after `delay` seconds of game time).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    const nlohmann::json* PrefabDefinition(const std::string& prefabName);

    // Scenes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return _sceneLoader.LoadSceneAsync(name);
    }
    void LoadScene(const std::string& name) { LoadSceneAsync(name); }
    Scene* activeScene() const { return _activeScene.get(); }
    Scene* dontDestroyScene() const { return _dontDestroy.get(); }
    // The objects-that-outlive-scenes scene first (when it has objects), then the active one.
    std::vector<Scene*> loadedScenes() const;
    // Closes every scene, the outliving objects too: each object is disabled, then destroyed.
    void CloseAllScenes();

    // Application events, delivered to every live component.
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    void ApplicationQuit();
    void LowMemory();
    // Asks every active component to write its state to the store (OnSaveState).
    void SaveState();

    // Every live component, in root order: outliving objects first, then the active scene,
    // depth-first in hierarchy order.
    void ForEachComponent(const std::function<void(Component&)>& visit, bool includeInactive = true) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachUntil(
            [&](Component& c) {
                if (auto* t = ComponentAs<T>(&c)) found = t;
                return found != nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent(
            [&](Component& c) {
                if (auto* t = ComponentAs<T>(&c)) out.push_back(t);
            },
            includeInactive);
        return out;
    }
    GameObject* FindObject(std::string_view path) const;
    // A live object by its instance id, or null once it is destroyed.
    GameObject* FindById(std::uint64_t id) const;
    // Whether a pointer still names an object or component that has not been freed, so a field
    // that kept a reference to something destroyed reads as empty instead of touching freed memory.
    bool IsLive(const GameObject* object) const {
        return object && _liveObjects.count(object) && !object->IsDestroyed();
    }
    bool IsLive(const Transform* transform) const { return transform && _liveTransforms.count(transform); }
    bool IsLive(const Component* component) const {
        return component && _liveComponents.count(component) && !component->IsDestroyed();
    }
    // Resolves "/Scene/Root/Child" (or "Root/Child" in any loaded scene).
    GameObject* ResolvePath(std::string_view path) const;

    // Asked for many times a frame (every input read, tween and animator goes through it): each
    // system type gets a slot number once per process, and the engine keeps its systems by slot.
    template <class T>
    T& System() {
        static const std::size_t slot = NextSystemSlot();
        if (slot < _systemSlots.size() && _systemSlots[slot]) return static_cast<T&>(*_systemSlots[slot]);
        _systems.push_back(std::make_unique<T>());
        if (_systemSlots.size() <= slot) _systemSlots.resize(slot + 1, nullptr);
        _systemSlots[slot] = _systems.back().get();
        return static_cast<T&>(*_systems.back());
    }

    // Delayed calls and routines of components.
    Scheduler& scheduler() { return _scheduler; }
    const Scheduler& scheduler() const { return _scheduler; }

private:
    // Lifecycle plumbing, for GameObject and Component only.
    void Register(Component* component);
    void ActivateComponent(Component* component);
    void QueueStart(Component* component);
    // A component with an Update that may have become able to run: activated (which enabling
    // an awake component on an active object also does) or started.
    void MayRunUpdate(Component* component);
    struct DelayedDestroy {
        std::uint64_t objectId;
        double due;
    };

    static std::size_t NextSystemSlot();
    bool ForEachUntil(const std::function<bool(Component&)>& visit, bool includeInactive) const;
    // Where a component stands in the walk of ForEachComponent, as a key that sorts in the walk's
    // order; false when no scene reaches it.
    bool TreePosition(const Component* component, std::vector<std::size_t>& position) const;
    void RunStarts();
    void RunFixedUpdates();
    void EndOfFrame();
    // The frame from the systems' AfterUpdate on, starting with system `first`.
    void FinishFrame(std::size_t first);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Compact();
    GameObject* NewObject(const std::string& name);
    void AddRoot(GameObject* object, Scene* scene);
    void RemoveRoot(GameObject* object);
    void SetLive(GameObject* root);
    // What every instantiation ends with: the fields set and the tree live, or the reason it failed.
    GameObject* FinishInstantiation(ObjectBuilder& builder, GameObject* root, std::string* error);
    friend class Component;
    friend class GameObject;
    friend class ObjectBuilder;
    friend class Scheduler;
    friend class SceneLoader;

    static inline Engine* s_current = nullptr;
    EngineOptions _options;
    ManualWallClock _fallbackClock;
    RandomSource _random;
    double _time = 0, _deltaTime = 0, _unscaledDeltaTime = 0, _realtime = 0, _fixedTime = 0;
    double _timeScale = 1.0;
    bool _inFixedStep = false;
    long long _frameCount = 0;
    static constexpr std::size_t kNotHeld = static_cast<std::size_t>(-1);
    std::size_t _heldSystem = kNotHeld;  // the system whose AfterUpdate holds the frame
    std::uint64_t _nextId = 1;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::unordered_map<std::uint64_t, GameObject*> _objectsById;
    std::unordered_set<const GameObject*> _liveObjects;
    std::unordered_set<const Component*> _liveComponents;
    std::unordered_set<const Transform*> _liveTransforms;
    std::vector<Component*> _updateList, _fixedList, _lateList, _startQueue;
    // Components whose class writes its state on the autosave: a handful among thousands, so the
    // autosave asks them alone instead of walking every object.
    std::vector<Component*> _saveStateList;
    // The listed updates that may run, in the order of the update list (their ids rise with it):
    // most listed components sit on inactive objects, and the frame visits only these. A
    // component leaves when a frame finds it unable to run, and comes back through
    // MayRunUpdate, which every way of becoming able to run passes.
    std::vector<Component*> _updateCandidates;
    std::uint64_t _updateCandidateInserts = 0;
    Scheduler _scheduler{*this};
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    bool _needsCompact = false;
    // What the next compaction has to look at: objects destroyed, or that lost a component, since
    // the last one (thousands of objects sit still while one is destroyed).
    std::vector<GameObject*> _compactObjects;
    bool _objectsRemoved = false;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _dontDestroy;
    SceneLoader _sceneLoader{*this};
    std::unordered_map<std::string, nlohmann::json> _prefabCache;

    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<EngineSystem*> _systemSlots;  // by System<T>()'s slot number; null where none yet
};

// Static shorthands in the style the game code is written in.
inline void Destroy(GameObject* object, float delay = 0.0f) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace strata
