/*
 * Owns the game objects, runs their lifecycle callbacks and advances the game one frame at a time.
 * New objects are attached to a parent or a scene, given their fields and only then made live,
 * which leads to Awake, OnEnable and a queued Start. A frame goes through starts, fixed steps,
 * updates, delayed calls, routines, systems and late updates, in that order, and ends with the
 * queued destroys. Destroying has two stages: callbacks run and the object is unlinked first, and
 * Compact() frees the memory later, so that pointers held by a running loop stay readable.
 */
#include "engine/core/Engine.h"

#include "engine/core/CallLoggingErrors.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SiblingNames.h"
#include "engine/log/Debug.h"
#include "engine/log/MainThreadQueue.h"

#include <algorithm>
#include <atomic>

namespace strata {

// The first engine made becomes the current one; a later one leaves it in place.
Engine::Engine(EngineOptions options) : _options(options), _random(options.seed) {
    _activeScene = std::make_unique<Scene>("Untitled");
    _dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad");
    if (!s_current) s_current = this;
}

// Makes itself current while it closes, because OnDisable and OnDestroy callbacks may reach the
// scheduler through Engine::Current(). Afterwards the previous engine is restored, or null if this
// one was current.
Engine::~Engine() {
    Engine* previous = s_current;
    s_current = this;
    CloseAllScenes();
    // Routines still waiting own their coroutine frames; free them with the engine.
    _scheduler.DestroyAllRoutines();
    _objects.clear();
    _liveObjects.clear();
    _liveComponents.clear();
    _liveTransforms.clear();
    s_current = previous == this ? nullptr : previous;
}

// Hands out a different number on each call, counted across all engines in the process.
std::size_t Engine::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// ---- Objects ----

GameObject* Engine::NewObject(const std::string& name) {
    // The new object has no parent and no scene yet. The caller attaches it and then calls
    // SetLive().
    auto go = std::make_unique<GameObject>(name);
    go->_id = _nextId++;
    GameObject* raw = go.get();
    _objects.push_back(std::move(go));
    _objectsById[raw->_id] = raw;
    _liveObjects.insert(raw);
    _liveTransforms.insert(&raw->transform);
    return raw;
}

// A null scene means the active one. Roots keep the order in which they were added, which later
// decides the order of walks and broadcasts.
void Engine::AddRoot(GameObject* object, Scene* scene) {
    if (!scene) scene = _activeScene.get();
    object->_scene = scene;
    scene->_roots.push_back(object);
}

void Engine::RemoveRoot(GameObject* object) {
    if (Scene* s = object->_scene) {
        auto& roots = s->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
    object->_scene = nullptr;
}

// Marks the whole subtree before refreshing the root, so no callback run by the refresh meets a
// descendant that is not live yet; SetEnabled() on such an object would change only the flag.
void Engine::SetLive(GameObject* root) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->_live = true;
        for (Transform* c : go->transform.children()) stack.push_back(c->gameObject());
    }
    root->RefreshActive();
}

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    GameObject* go = NewObject(name);
    if (parent) go->transform.SetParent(parent, false);
    else AddRoot(go, _activeScene.get());
    SetLive(go);
    return go;
}

// Only a successful parse is cached. A missing or malformed prefab is read again, and logged
// again, at the next request.
const nlohmann::json* Engine::PrefabDefinition(const std::string& prefabName) {
    if (auto it = _prefabCache.find(prefabName); it != _prefabCache.end()) return &it->second;
    std::string path = "prefabs/" + prefabName + ".json";
    auto text = _options.content ? _options.content->ReadText(path) : std::nullopt;
    if (!text) {
        Debug::LogError("Prefab '" + prefabName + "' not found (" + path + ")");
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches together with JSON that is not an object.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debug::LogError("Prefab '" + prefabName + "' is not a valid JSON object (" + path + ")");
        return nullptr;
    }
    return &(_prefabCache[prefabName] = std::move(parsed));
}

GameObject* Engine::Instantiate(const std::string& prefabName, Transform* parent) {
    const nlohmann::json* def = PrefabDefinition(prefabName);
    if (!def) return nullptr;
    return InstantiateDefinition(*def, parent, nullptr);
}

// The name a definition's objects are built under: its own, or "object".
static std::string DefinitionName(const nlohmann::json& definition) {
    return definition.is_object() && definition.contains("name") && definition["name"].is_string()
               ? definition["name"].get<std::string>()
               : std::string("object");
}

// Builds the whole tree in one call. The active scene is passed only when there is no parent,
// since a child belongs to a scene through its root.
GameObject* Engine::InstantiateDefinition(const nlohmann::json& definition, Transform* parent, std::string* error) {
    ObjectBuilder builder(*this, DefinitionName(definition));
    GameObject* root = builder.BuildRoot(definition, parent, parent ? nullptr : _activeScene.get(), false);
    return FinishInstantiation(builder, root, error);
}

// The stepwise form of InstantiateDefinition(): this only begins the tree, the caller moves the
// builder on, and CompleteInstantiation() applies the fields and makes the tree live.
std::unique_ptr<ObjectBuilder> Engine::BeginInstantiation(const nlohmann::json& definition, Transform* parent) {
    auto builder = std::make_unique<ObjectBuilder>(*this, DefinitionName(definition));
    builder->BeginRoot(definition, parent, parent ? nullptr : _activeScene.get());
    return builder;
}

GameObject* Engine::CompleteInstantiation(ObjectBuilder& builder, std::string* error) {
    return FinishInstantiation(builder, builder.root(), error);
}

// Shared end of both ways to build. A null root means failure. With a root, `error` may still
// receive the first problem met, so a filled text alone does not mean that there is no instance.
GameObject* Engine::FinishInstantiation(ObjectBuilder& builder, GameObject* root, std::string* error) {
    if (!root) {
        if (error) *error = builder.error();
        return nullptr;
    }
    // Must come before SetLive(), because that can run Awake, which expects the fields to be set.
    builder.ApplyFields();
    if (error && !builder.problems().empty()) *error = builder.problems().front();
    SetLive(root);
    return root;
}

// A positive delay stores the id and not the pointer, as the object may be gone by then. Asked at
// time 10 with a delay of 2, it falls due at the end of the first frame whose time has reached 12.
void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->_destroyPending) return;
    if (delay > 0.0f) {
        _delayedDestroys.push_back({object->_id, _time + delay});
        return;
    }
    // Makes further requests for the same object do nothing. A delayed request does not set it, so
    // an immediate one can still overtake it.
    object->_destroyPending = true;
    _destroyQueue.push_back(object);
}

// The same component may be queued more than once; DestroyComponentNow() ignores it after the
// first time.
void Engine::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    _componentDestroyQueue.push_back(component);
}

// Callbacks run and the object is unlinked before this returns, but its memory stays until the
// next Compact().
void Engine::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(object);
}

// Always moves the whole tree, whichever of its objects is passed. No lifecycle callback runs for
// the move.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform.root()->gameObject();
    if (root->_scene == _dontDestroy.get()) return;
    RemoveRoot(root);
    AddRoot(root, _dontDestroy.get());
}

// Ids leave the map in DestroyNow(), so a removed object is not found even while its memory still
// exists. One that is only queued for destruction is.
GameObject* Engine::FindById(std::uint64_t id) const {
    auto it = _objectsById.find(id);
    return it == _objectsById.end() ? nullptr : it->second;
}

// Runs the callbacks and cancels pending work, but leaves the component in its object's list for
// Compact() to take out.
void Engine::DestroyComponentNow(Component* c) {
    if (c->_destroyed) return;
    if (c->_onEnabled) {
        c->_onEnabled = false;
        CallLoggingErrors("OnDisable", c, [c] { c->OnDisable(); });
    }
    // Set before OnDestroy, so a callback that destroys the component again, or enables it, has no
    // effect.
    c->_destroyed = true;
    _scheduler.StopRoutines(c);
    _scheduler.CancelInvokes(c, nullptr);
    // A component whose Awake never ran gets no OnDestroy either, but the systems are still told.
    if (c->_awoken) CallLoggingErrors("OnDestroy", c, [c] { c->OnDestroy(); });
    for (auto& s : _systems) s->OnComponentDestroyed(*c);
    _compactObjects.push_back(c->gameObject);
    _needsCompact = true;
}

// The id lookup turns a second call for an already removed object into a no-op. The pointer must
// still be readable, since the id is taken from it.
void Engine::DestroyNow(GameObject* object) {
    if (!object || !_objectsById.count(object->_id)) return;
    // Collect the subtree, parents before children.
    std::vector<GameObject*> tree;
    // Children are pushed in reverse so that the first is popped first: A with children B and C is
    // listed as A, B, C.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        tree.push_back(go);
        go->_destroyPending = true;
        const auto& children = go->transform.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // The whole tree is disabled before any OnDestroy runs, so each OnDestroy finds the other
    // components of the tree already disabled.
    for (GameObject* go : tree) {
        _scheduler.StopRoutines(go);
        for (auto& c : go->_components)
            if (c->_onEnabled) {
                c->_onEnabled = false;
                Component* raw = c.get();
                CallLoggingErrors("OnDisable", raw, [raw] { raw->OnDisable(); });
            }
    }
    for (GameObject* go : tree) {
        for (auto& c : go->_components) {
            Component* raw = c.get();
            if (raw->_destroyed) continue;
            raw->_destroyed = true;
            _scheduler.StopRoutines(raw);
            _scheduler.CancelInvokes(raw, nullptr);
            if (raw->_awoken) CallLoggingErrors("OnDestroy", raw, [raw] { raw->OnDestroy(); });
            for (auto& s : _systems) s->OnComponentDestroyed(*raw);
        }
        go->_activeInHierarchy = false;
        for (auto& s : _systems) s->OnObjectDestroyed(*go);
    }
    // Only the top is unlinked. The links inside the subtree can stay, because its objects are all
    // removed together.
    if (object->transform.parent()) {
        auto& siblings = object->transform.parent()->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform), siblings.end());
        object->transform._parent = nullptr;
    } else {
        RemoveRoot(object);
    }
    // From here FindById() no longer finds these objects. The mark tells Compact() which ones to
    // free.
    for (GameObject* go : tree) {
        _objectsById.erase(go->_id);
        go->_removed = true;
        _compactObjects.push_back(go);
    }
    _objectsRemoved = true;
    _needsCompact = true;
}

// Clears the queues and lists first and frees memory last, because the tests that pick the dead
// entries read the objects and components themselves.
void Engine::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    // Destroys asked for before a scene change (or a close) freed their objects must not reach
    // the freed memory at the end of the frame.
    if (!_destroyQueue.empty())
        _destroyQueue.erase(std::remove_if(_destroyQueue.begin(), _destroyQueue.end(),
                                           [this](const GameObject* go) { return !_objectsById.count(go->_id); }),
                            _destroyQueue.end());
    if (!_componentDestroyQueue.empty())
        _componentDestroyQueue.erase(std::remove_if(_componentDestroyQueue.begin(), _componentDestroyQueue.end(),
                                                    [this](const Component* c) {
                                                        // Reading the owner's id is possible only because
                                                        // objects are freed further down in this method.
                                                        return c->_destroyed || !_objectsById.count(c->gameObject->_id);
                                                    }),
                                     _componentDestroyQueue.end());
    auto deadComponent = [](Component* c) { return c->_destroyed; };
    for (auto* list : {&_updateList, &_fixedList, &_lateList, &_startQueue, &_saveStateList, &_updateCandidates})
        list->erase(std::remove_if(list->begin(), list->end(), deadComponent), list->end());
    // Components destroyed on their own leave their object; whole objects go with their memory.
    // (An object can be listed twice: the second visit finds nothing left to do.)
    for (GameObject* go : _compactObjects) {
        // A removed object's components only leave the live set here; their memory goes with the
        // object below.
        const bool objectGone = go->_removed;
        auto& comps = go->_components;
        for (auto& c : comps)
            if (c->_destroyed || objectGone) _liveComponents.erase(c.get());
        if (objectGone) continue;
        comps.erase(std::remove_if(comps.begin(), comps.end(),
                                   [](const std::unique_ptr<Component>& c) { return c->_destroyed; }),
                    comps.end());
    }
    _compactObjects.clear();
    if (!_objectsRemoved) return;
    _objectsRemoved = false;
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                  [this](const std::unique_ptr<GameObject>& go) {
                                      // Addresses leave the live sets before the memory is freed,
                                      // so a new object that reuses an address is not taken for
                                      // the old one.
                                      if (!go->_removed) return false;
                                      _liveObjects.erase(go.get());
                                      _liveTransforms.erase(&go->transform);
                                      return true;
                                  }),
                   _objects.end());
}

// ---- Lifecycle ----

void Engine::Register(Component* c) {
    // Ids only grow, so appending keeps each list sorted by id. The update loop in Frame() and the
    // binary search in MayRunUpdate() depend on that.
    c->_id = _nextId++;
    _liveComponents.insert(c);
    if (c->_flags & HasUpdate) _updateList.push_back(c);
    if (c->_flags & HasFixedUpdate) _fixedList.push_back(c);
    if (c->_flags & HasLateUpdate) _lateList.push_back(c);
    if (c->_flags & HasSaveState) _saveStateList.push_back(c);
}

// Takes a component through Awake, OnEnable and the queueing of Start, doing only the steps still
// due. Enabling it again later therefore runs OnEnable alone once Start has run.
void Engine::ActivateComponent(Component* c) {
    if (c->_destroyed) return;
    MayRunUpdate(c);
    if (!c->_awoken) {
        // Set first, so that an Awake which disables and enables its own component does not run
        // again.
        c->_awoken = true;
        CallLoggingErrors("Awake", c, [c] { c->Awake(); });
    }
    // Awake may have destroyed or disabled the component, deactivated its object, or already
    // caused OnEnable through a nested call.
    if (c->_destroyed || !c->_enabled || !c->gameObject->activeInHierarchy() || c->_onEnabled) return;
    c->_onEnabled = true;
    CallLoggingErrors("OnEnable", c, [c] { c->OnEnable(); });
    if (!c->_started) QueueStart(c);
}

// Keeps the candidates sorted by id and free of duplicates: with ids 4 and 9 listed, 7 goes
// between them. The insert counter tells a running update loop that positions may have shifted.
void Engine::MayRunUpdate(Component* c) {
    if (!(c->_flags & HasUpdate) || c->_updateCandidate || c->_destroyed) return;
    c->_updateCandidate = true;
    auto at = std::upper_bound(_updateCandidates.begin(), _updateCandidates.end(), c->_id,
                               [](std::uint64_t id, const Component* other) { return id < other->_id; });
    _updateCandidates.insert(at, c);
    ++_updateCandidateInserts;
}

void Engine::QueueStart(Component* c) {
    if (c->_startQueued || c->_started) return;
    c->_startQueued = true;
    _startQueue.push_back(c);
}

// Works in batches: a Start that activates further components fills the queue again, and the next
// round runs their Start within the same call.
void Engine::RunStarts() {
    while (!_startQueue.empty()) {
        std::vector<Component*> batch;
        batch.swap(_startQueue);
        for (Component* c : batch) {
            // Cleared even when the component is skipped below, so that enabling it later can
            // queue its Start again.
            c->_startQueued = false;
            if (c->_destroyed || c->_started || !c->isActiveAndEnabled()) continue;
            c->_started = true;
            // Needed again here. A component activated during the update loop may have been
            // dropped from the candidates because it had not started, and nothing else would put
            // it back.
            MayRunUpdate(c);
            CallLoggingErrors("Start", c, [c] { c->Start(); });
        }
    }
}

void Engine::RunFixedUpdates() {
    // The count is fixed up front, so components registered during this step wait for the next
    // one. Indexing stays valid when the list grows and moves.
    std::size_t n = _fixedList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _fixedList[i];
        // isActiveAndEnabled() spelt out, here and in Frame(): it is asked of every listed
        // component every step, and the call itself cost more than the test.
        if (c->_destroyed || !c->_started || !c->_enabled || !c->gameObject || !c->gameObject->activeInHierarchy())
            continue;
        CallLoggingErrors("FixedUpdate", c, [c] { c->FixedUpdate(); });
    }
}

// ---- Frame ----

void Engine::Frame(double realDelta) {
    // While a system holds the frame, a call only gives that system another turn. The frame count,
    // game time and real time stand still, and `realDelta` is ignored. Once it lets go, the rest
    // of the same frame runs from the system after it.
    if (frameHeld()) {
        const std::size_t held = _heldSystem;
        _systems[held]->AfterUpdate();
        if (!_systems[held]->HoldsFrame()) FinishFrame(held + 1);
        return;
    }
    if (realDelta < 0) realDelta = 0;
    ++_frameCount;
    _unscaledDeltaTime = realDelta;
    _realtime += realDelta;
    // Queued work and scene loads come before the starts, so what they create can start and update
    // in this same frame.
    MainThreadQueue::Drain();
    _sceneLoader.ProcessSceneLoads();

    // A frame's game time is held at the catch-up limit after scaling too, so neither a long
    // stall nor a large time scale can make one frame run an unbounded number of physics steps.
    _deltaTime = std::min(std::min(realDelta, _options.maximumDeltaTime) * _timeScale, _options.maximumDeltaTime);
    _time += _deltaTime;
    RunStarts();

    const double step = _options.fixedDeltaTime;
    // Physics never falls further behind than one frame's worth of steps.
    if (_time - _fixedTime > _options.maximumDeltaTime + step) _fixedTime = _time - _options.maximumDeltaTime;
    // Takes only whole steps and leaves the rest for later frames: with a step of 0.02 and 0.05 to
    // cover, two steps run and 0.01 remains. The small tolerance keeps rounding from putting off a
    // step that is exactly due.
    while (_fixedTime + step <= _time + 1e-9) {
        _fixedTime += step;
        _inFixedStep = true;
        RunFixedUpdates();
        for (auto& s : _systems) s->FixedStep();
        // Cleared before the starts, so a Start run from here does not count as part of the fixed
        // step. Objects made in this step start before the next one.
        _inFixedStep = false;
        RunStarts();
    }

    // Every listed update that can run when its turn comes, in list order, as far as the list
    // reached when the loop began; an update may enable or disable any other.
    if (!_updateList.empty()) {
        // Components registered during the loop get higher ids than this and wait for the next
        // frame.
        const std::uint64_t last = _updateList.back()->_id;
        std::size_t i = 0;
        while (i < _updateCandidates.size()) {
            Component* c = _updateCandidates[i];
            if (c->_id > last) break;
            if (c->_destroyed || !c->_started || !c->_enabled || !c->gameObject ||
                !c->gameObject->activeInHierarchy()) {
                // Clearing the flag lets MayRunUpdate() list the component again when it is
                // enabled or started. The index stays put, since the erase moved the next
                // candidate into this place.
                c->_updateCandidate = false;
                _updateCandidates.erase(_updateCandidates.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // Say ids 3 and 8 are listed and 8 enables 5. The list becomes 3, 5, 8, and simply
            // stepping on from index 1 would run 8 a second time. Searching past id 8 ends the
            // loop instead, and 5 waits for the next frame because its turn has gone by.
            const std::uint64_t inserts = _updateCandidateInserts;
            CallLoggingErrors("Update", c, [c] { c->Update(); });
            // An update that let another run moved the list: find the place after this one again.
            if (inserts == _updateCandidateInserts) ++i;
            else
                i = static_cast<std::size_t>(
                    std::upper_bound(_updateCandidates.begin(), _updateCandidates.end(), c->_id,
                                     [](std::uint64_t id, const Component* other) { return id < other->_id; }) -
                    _updateCandidates.begin());
        }
    }
    _scheduler.RunInvokes();
    _scheduler.RunRoutines();
    FinishFrame(0);
}

// Runs the systems from `first` on, then the late updates and the destroys. If the system at index
// 1 of four holds, the frame stops there; later calls resume at index 2, so no system before it
// gets a second AfterUpdate. Late updates and queued destroys wait until no system holds.
void Engine::FinishFrame(std::size_t first) {
    _heldSystem = kNotHeld;
    for (std::size_t i = first; i < _systems.size(); ++i) {
        _systems[i]->AfterUpdate();
        if (_systems[i]->HoldsFrame()) {
            _heldSystem = i;
            return;
        }
    }
    for (auto& s : _systems) s->BeforeLateUpdate();
    // Fixed in advance as in RunFixedUpdates(): components registered by a LateUpdate wait for the
    // next frame.
    std::size_t n = _lateList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _lateList[i];
        if (c->_destroyed || !c->_started || !c->_enabled || !c->gameObject || !c->gameObject->activeInHierarchy())
            continue;
        CallLoggingErrors("LateUpdate", c, [c] { c->LateUpdate(); });
    }
    EndOfFrame();
}

void Engine::EndOfFrame() {
    if (!_delayedDestroys.empty()) {
        std::vector<DelayedDestroy> due;
        // Moves the due entries to the tail and keeps the order of both groups, so objects due
        // together are destroyed in the order they were asked for.
        auto split = std::stable_partition(_delayedDestroys.begin(), _delayedDestroys.end(),
                                           [this](const DelayedDestroy& d) { return d.due > _time; });
        due.assign(split, _delayedDestroys.end());
        _delayedDestroys.erase(split, _delayedDestroys.end());
        // Goes through the normal queue, which the loop below empties in this same frame. An id
        // that is no longer found was destroyed earlier and is skipped.
        for (auto& d : due)
            if (GameObject* go = FindById(d.objectId)) Destroy(go);
    }
    // Repeats because OnDisable and OnDestroy may ask for more destroys. Each queue is swapped out
    // first, so such requests go into a fresh list and not the one being walked.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Component*> comps;
        comps.swap(_componentDestroyQueue);
        for (Component* c : comps) DestroyComponentNow(c);
        std::vector<GameObject*> objects;
        objects.swap(_destroyQueue);
        for (GameObject* go : objects) DestroyNow(go);
    }
    // Comes last, since the swapped-out lists hold plain pointers that must stay readable until
    // every destroy is done.
    Compact();
}

// ---- Scenes ----

std::vector<Scene*> Engine::loadedScenes() const {
    // The persistent scene is listed only when it has roots; the active scene is always there, and
    // last.
    std::vector<Scene*> out;
    if (!_dontDestroy->GetRootGameObjects().empty()) out.push_back(_dontDestroy.get());
    out.push_back(_activeScene.get());
    return out;
}

void Engine::CloseAllScenes() {
    for (GameObject* root : _activeScene->GetRootGameObjects()) DestroyNow(root);
    for (GameObject* root : _dontDestroy->GetRootGameObjects()) DestroyNow(root);
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    // Forces the pass even when neither scene had a root to destroy.
    _needsCompact = true;
    Compact();
}

// ---- Queries and application events ----

bool Engine::ForEachUntil(const std::function<bool(Component&)>& visit, bool includeInactive) const {
    // Walks depth first: the persistent scene before the active one, an object's components before
    // its children, siblings in order. TreePosition() encodes this same order, so the two must
    // change together. Stops as soon as `visit` returns true.
    std::vector<GameObject*> stack;
    for (Scene* scene : {_dontDestroy.get(), _activeScene.get()}) {
        auto roots = scene->GetRootGameObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            // An earlier visit may have removed an object that was already on the stack.
            if (go->_destroyPending && !_objectsById.count(go->_id)) continue;
            // Skips the whole subtree, as the children have not been pushed yet.
            if (!includeInactive && !go->activeInHierarchy()) continue;
            // Goes by index because a visit may add components and so move the list.
            for (std::size_t i = 0; i < go->_components.size(); ++i) {
                Component* c = go->_components[i].get();
                if (!c->_destroyed && visit(*c)) return true;
            }
            const auto& children = go->transform.children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
        }
    }
    return false;
}

void Engine::ForEachComponent(const std::function<void(Component&)>& visit, bool includeInactive) const {
    ForEachUntil(
        [&](Component& c) {
            visit(c);
            return false;
        },
        includeInactive);
}

namespace {
template <class F>
void Broadcast(Engine& engine, const char* what, F call) {
    // Targets are collected before any is called, so callbacks can create or destroy objects
    // without disturbing the walk. One destroyed by an earlier callback is skipped. Whether a
    // component is enabled is not asked, so disabled ones on active objects are called too.
    std::vector<Component*> targets;
    engine.ForEachComponent(
        [&](Component& c) {
            if (c.gameObject->activeInHierarchy()) targets.push_back(&c);
        },
        false);
    for (Component* c : targets)
        if (!c->IsDestroyed()) CallLoggingErrors(what, c, [&] { call(*c); });
}
}  // namespace

void Engine::ApplicationPause(bool paused) {
    Broadcast(*this, "OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::ApplicationFocus(bool focused) {
    Broadcast(*this, "OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}
void Engine::ApplicationQuit() {
    Broadcast(*this, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}
void Engine::LowMemory() {
    Broadcast(*this, "OnLowMemory", [](Component& c) { c.OnLowMemory(); });
}
// Gives a sort key that compares in walk order: scene, root index, child places, 0, component
// index. The second component on the first child of the active scene's third root gets {1, 2, 1,
// 0, 1}; the first component on that root itself gets {1, 2, 0, 0} and sorts before it. Returns
// false when the component is not reachable from either scene.
bool Engine::TreePosition(const Component* component, std::vector<std::size_t>& position) const {
    position.clear();
    const GameObject* go = component->gameObject;
    const auto& comps = go->_components;
    auto own = std::find_if(comps.begin(), comps.end(), [component](const auto& c) { return c.get() == component; });
    if (own == comps.end()) return false;
    // Built from the component up: its index on its object, then 0 for "the object itself",
    // which sorts before every child (each child's index is one more than its place), as the
    // walk visits an object's components before its children.
    position.push_back(static_cast<std::size_t>(own - comps.begin()));
    position.push_back(0);
    while (const Transform* parent = go->transform.parent()) {
        const auto& siblings = parent->children();
        auto at = std::find(siblings.begin(), siblings.end(), &go->transform);
        if (at == siblings.end()) return false;
        position.push_back(static_cast<std::size_t>(at - siblings.begin()) + 1);
        go = parent->gameObject();
    }
    const Scene* scene = go->_scene;
    // Also catches a root without a scene, before its root list is read.
    if (scene != _dontDestroy.get() && scene != _activeScene.get()) return false;
    auto root = std::find(scene->_roots.begin(), scene->_roots.end(), go);
    if (root == scene->_roots.end()) return false;
    position.push_back(static_cast<std::size_t>(root - scene->_roots.begin()));
    position.push_back(scene == _dontDestroy.get() ? 0 : 1);
    // The key was gathered from the component up, but has to compare from the scene down.
    std::reverse(position.begin(), position.end());
    return true;
}

// The same components, in the same order, as a broadcast over every live component would ask.
void Engine::SaveState() {
    // The list holds components in the order they were registered, which can differ from their
    // place in the tree, so they are sorted by position before any is called.
    std::vector<std::pair<std::vector<std::size_t>, Component*>> targets;
    std::vector<std::size_t> position;
    for (Component* c : _saveStateList) {
        if (c->_destroyed || !c->gameObject->activeInHierarchy() || !TreePosition(c, position)) continue;
        targets.emplace_back(position, c);
    }
    std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& target : targets) {
        Component* c = target.second;
        // The OnSaveState of an earlier target may have destroyed this one.
        if (!c->IsDestroyed()) CallLoggingErrors("OnSaveState", c, [c] { c->OnSaveState(); });
    }
}

// Accepts "Root/Child", searched in the persistent scene and then the active one, and
// "/Scene/Root/Child", searched only in a scene of that name. Returns null when nothing matches.
GameObject* Engine::ResolvePath(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto findIn = [](const Scene* scene, std::string_view rest) -> GameObject* {
        // Without a slash the whole text is the first part and the tail is empty; "A/B/C" splits
        // into "A" and "B/C".
        std::string_view first = rest.substr(0, rest.find('/'));
        std::string_view tail = first.size() < rest.size() ? rest.substr(first.size() + 1) : std::string_view{};
        // Roots that share the name are all searched for the rest of the path, as before paths
        // could tell them apart; "Name[k]" names one of them.
        bool named = false;
        for (GameObject* root : scene->_roots) {
            if (root->name != first) continue;
            named = true;
            if (tail.empty()) return root;
            if (Transform* t = root->transform.Find(tail)) return t->gameObject();
        }
        // A root with exactly this name rules out the indexed reading, even when the rest of the
        // path was not found below it.
        if (named) return nullptr;
        GameObject* root =
            sibling::Find(scene->_roots, first, [](const GameObject* g) -> const std::string& { return g->name; });
        if (!root || tail.empty()) return root;
        Transform* t = root->transform.Find(tail);
        return t ? t->gameObject() : nullptr;
    };
    if (path[0] == '/') {
        std::string_view rest = path.substr(1);
        std::string_view sceneName = rest.substr(0, rest.find('/'));
        // A scene name alone leaves the tail empty and finds nothing, since a scene is not an
        // object.
        std::string_view tail = sceneName.size() < rest.size() ? rest.substr(sceneName.size() + 1) : std::string_view{};
        for (const Scene* s : {_dontDestroy.get(), _activeScene.get()})
            if (s->name == sceneName && !tail.empty())
                if (GameObject* go = findIn(s, tail)) return go;
        return nullptr;
    }
    for (const Scene* s : {_dontDestroy.get(), _activeScene.get()})
        if (GameObject* go = findIn(s, path)) return go;
    return nullptr;
}

GameObject* Engine::FindObject(std::string_view path) const { return ResolvePath(path); }

namespace detail {
// Game time grows by the scaled and capped delta, real time by the raw one. Both are read from
// whichever engine is current at the call.
double GameTimeNow() { return Engine::Current().time(); }
double RealTimeNow() { return Engine::Current().realtimeSinceStartup(); }
}  // namespace detail

}  // namespace strata
