/*
 * Turns a text path into a Node, a small bundle of closures that read and sometimes write one
 * place in the running game, and builds Get, Set and Call on top of it. Parsing yields a root and
 * a list of steps; Root finds the starting node, then Walk feeds it through Step, which picks the
 * handler by the kind of node reached so far. Failures are thrown as PathError, whose kind
 * separates a wrong path from a value that may still appear. Component and object nodes hold raw
 * pointers, so a node is good only while its target lives and is meant to be used straight after
 * resolving.
 */
#include "automation/PathResolver.h"

#include "automation/GameSettings.h"
#include "automation/ValueEncoding.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Codec.h"

#include <stdexcept>

namespace strata {

namespace {

using Json = nlohmann::json;
using Node = PathResolver::Node;

// Spells a step back the way a path writes it, for the `where` text of errors: a field `hp` gives
// ".hp", an element `3` gives "[3]". An element's text also comes from `name`, not from its parsed
// index.
std::string StepText(const PathStep& step) {
    switch (step.kind) {
        case PathStep::Kind::Field: return "." + step.name;
        case PathStep::Kind::Element: return "[" + step.name + "]";
        case PathStep::Kind::Component: return ":" + step.name;
    }
    return step.name;
}

// Builds a leaf node. Leaving `set` empty is what marks the value read-only: Set and the child
// writer in ValueStep both test for it. A setter reports a refusal by returning its reason, and
// success by returning an empty text.
Node Value(std::string where, std::function<Json()> get, std::function<std::string(const Json&)> set = {}) {
    Node n;
    n.kind = Node::Kind::Value;
    n.get = std::move(get);
    n.set = std::move(set);
    n.where = std::move(where);
    return n;
}

// Adapts a typed setter to the JSON one a Node needs. The value is decoded into a local first and
// `apply` runs only when the codec reports no error, so JSON of the wrong type leaves the target
// untouched.
template <class T>
std::function<std::string(const Json&)> Writer(std::function<void(T)> apply) {
    return [apply](const Json& j) -> std::string {
        T value{};
        std::string err = Codec<T>::FromJson(j, value, GlobalResolver());
        if (err.empty()) apply(std::move(value));
        return err;
    };
}

// Reads a node so that callers meet one exception type. A PathError passes through with its kind
// intact, because Missing must stay distinguishable from Invalid; any other exception, such as a
// JSON lookup that fails, becomes Invalid and gains the node's location.
Json Guarded(const Node& n) {
    try {
        return n.get();
    } catch (const PathError&) {
        throw;
    } catch (const std::exception& e) {
        throw PathError::Invalid(n.where + " could not be read: " + e.what());
    }
}

}  // namespace

// `settings` may be null for an app without any; paths rooted at Preferences are then refused by
// RequireSettings, while the other roots work as usual.
PathResolver::PathResolver(Engine& engine, ScreenSize screen, GameSettings* settings)
    : _engine(engine), _screen(screen), _settings(settings) {}

GameSettings& PathResolver::RequireSettings() const {
    if (!_settings) throw PathError::Invalid("this app has no Preferences");
    return *_settings;
}

// ---- Roots ----

void PathResolver::RequireType(const std::string& typeName) const {
    // An unregistered type name is Invalid, whereas a registered type with nothing alive is
    // reported as Missing by the callers. Checking the name first keeps a typo from looking like
    // something worth waiting for.
    if (!TypeRegistry::Instance().Find(typeName)) throw PathError::Invalid("unknown type '" + typeName + "'");
}

// Collects components of the type or of a type derived from it, in the engine's visiting order.
// That order is what an index in a type root counts by.
std::vector<Component*> PathResolver::LiveComponents(const std::string& typeName) const {
    RequireType(typeName);
    std::vector<Component*> out;
    _engine.ForEachComponent(
        [&](Component& c) {
            // A component whose type is not registered has no info here and is left out.
            const TypeInfo* info = TypeRegistry::Instance().Of(c);
            if (info && info->IsA(typeName)) out.push_back(&c);
        },
        true);
    return out;
}

GameObject* PathResolver::Object(std::string_view objectPath) const {
    GameObject* go = _engine.ResolvePath(objectPath);
    if (!go) throw PathError::Missing("no object at '" + std::string(objectPath) + "'");
    return go;
}

// Returns the first component, in the object's own order, that is of the type or derives from it.
// Destroyed ones can still sit in the list and are passed over. Null means none, and the caller
// chooses the error.
Component* PathResolver::FindComponent(GameObject* go, const std::string& typeName) const {
    for (const auto& c : go->components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo* info = TypeRegistry::Instance().Of(*c);
        if (info && info->IsA(typeName)) return c.get();
    }
    return nullptr;
}

// Finds the node a path starts from. `steps` is both input and output: when the parser could not
// tell where an object's name ends, the list is replaced by the steps parsed from the remaining
// text. `text` must therefore be the whole path, and callers must look at `steps` only after this
// returns.
Node PathResolver::Root(const ParsedPath& parsed, std::vector<PathStep>& steps, const std::string& text) const {
    const PathRoot& root = parsed.root;
    switch (root.kind) {
        case PathRoot::Kind::Preferences: return PreferencesNode();
        case PathRoot::Kind::Time: return TimeNode();
        case PathRoot::Kind::Screen: return ScreenNode();
        case PathRoot::Kind::Object: {
            if (!root.objectSplitPending) return ObjectNode(Object(root.objectPath), root.objectPath);
            // Names may hold dots: the longest prefix that names an object wins.
            std::vector<std::size_t> cuts{text.size()};
            // Candidate ends go from the longest prefix to the shortest. For "/A.b.c" the cuts are
            // 6, 4 and 2, which try "/A.b.c", then "/A.b", then "/A". The first character is never
            // a cut, so the prefix is never empty.
            for (std::size_t i = text.size(); i-- > 1;)
                if (text[i] == '.' || text[i] == '[') cuts.push_back(i);
            for (std::size_t cut : cuts) {
                GameObject* go = _engine.ResolvePath(std::string_view(text).substr(0, cut));
                if (!go) continue;
                steps = PathSyntax::ParseSteps(std::string_view(text).substr(cut));
                // A field has to be introduced by a dot. If the cut fell on a bracket and the rest
                // still parses as a field, the text does not really continue from this object.
                if (!steps.empty() && steps.front().kind == PathStep::Kind::Field && text[cut] != '.')
                    throw PathError::Invalid("unexpected text after '" + text.substr(0, cut) + "'");
                return ObjectNode(go, text.substr(0, cut));
            }
            throw PathError::Missing("no object at '" + text + "'");
        }
        case PathRoot::Kind::Type: break;
    }
    // For a type root the candidates are narrowed by the filter first and the index is applied
    // afterwards, so an index counts matches and not all live components.
    auto live = LiveComponents(root.typeName);
    if (root.hasFilter) {
        std::vector<Component*> matching;
        for (Component* c : live) {
            try {
                // The filter steps are walked from each candidate as an ordinary path would be,
                // and the value found is compared with the wanted one.
                Node n = Walk(ComponentNode(c), root.filterSteps, root.filterSteps.size());
                if (ValueEncoding::Same(Guarded(n), root.filterValue)) matching.push_back(c);
            } catch (const PathError& e) {
                // A candidate whose value is missing, for example behind a null reference or past
                // the end of a list, simply does not match. An Invalid error is passed on, since
                // it means the filter itself is wrong.
                if (e.kind() == PathError::Kind::Invalid) throw;
            }
        }
        live.swap(matching);
        if (live.empty())
            throw PathError::Missing("no live " + root.typeName + " whose value there equals " +
                                     root.filterValue.dump());
    }
    // Without an index the first candidate is taken. With two candidates left, index 1 picks the
    // second, and index 2 fails with "only 2 live". Both failures are Missing, because more
    // components may be created later.
    std::size_t index = root.index ? static_cast<std::size_t>(*root.index) : 0;
    if (index >= live.size()) {
        if (live.empty()) throw PathError::Missing("no live " + root.typeName);
        throw PathError::Missing(root.typeName + "[" + std::to_string(index) + "]: only " +
                                 std::to_string(live.size()) + " live");
    }
    return ComponentNode(live[index]);
}

// The steps are copied because Root may replace them, and the walk has to use the list Root leaves
// behind.
Node PathResolver::Resolve(std::string_view path) const {
    ParsedPath parsed = PathSyntax::Parse(path);
    std::vector<PathStep> steps = parsed.steps;
    Node node = Root(parsed, steps, std::string(path));
    return Walk(std::move(node), steps, steps.size());
}

// Applies the first `count` steps. Call passes one fewer than there are, so that the operation's
// name is not looked up as a field.
Node PathResolver::Walk(Node node, const std::vector<PathStep>& steps, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) node = Step(node, steps[i]);
    return node;
}

// ---- Nodes ----

Node PathResolver::ComponentNode(Component* c) const {
    // The owning object is stored beside the component so that a later `:Type` step can move to
    // another component of the same object.
    Node n;
    n.kind = Node::Kind::Component;
    n.component = c;
    n.object = c->gameObject;
    n.where = c->gameObject->Path() + ":" + c->typeName();
    n.get = [c] {
        Json all = Json::object();
        std::vector<const TypeInfo*> chain;
        // The chain is gathered from the component's own type up to its base, then read backwards.
        // Base fields are thus stored first, and a derived field of the same name overwrites the
        // base one.
        for (const TypeInfo* t = TypeRegistry::Instance().Of(*c); t; t = t->Base()) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (const auto& f : (*it)->fields) all[f.name] = f.get(*c);
        return all;
    };
    return n;
}

// `where` comes from the caller, so errors name the object by the route the path took to it, which
// may be a reference field and not the object's own path.
Node PathResolver::ObjectNode(GameObject* go, std::string where) const {
    Node n;
    n.kind = Node::Kind::Object;
    n.object = go;
    n.where = std::move(where);
    n.get = [go] {
        Json types = Json::array();
        for (const auto& c : go->components())
            if (!c->IsDestroyed()) types.push_back(c->typeName());
        return Json{{"name", go->name},
                    {"path", go->Path()},
                    {"activeSelf", go->activeSelf()},
                    {"activeInHierarchy", go->activeInHierarchy()},
                    {"tag", go->tag},
                    {"layer", go->layer},
                    {"components", types}};
    };
    return n;
}

Node PathResolver::TransformNode(GameObject* go, std::string where) const {
    Node n;
    n.kind = Node::Kind::Transform;
    n.object = go;
    n.where = std::move(where);
    // Both rotations are given as Euler angles in a three-part vector, the same form TransformStep
    // accepts when they are written.
    n.get = [go] {
        const Transform& t = go->transform;
        return Json{{"position", Codec<Vector3>::ToJson(t.position())},
                    {"localPosition", Codec<Vector3>::ToJson(t.localPosition)},
                    {"rotation", Codec<Vector3>::ToJson(t.eulerAngles())},
                    {"localRotation", Codec<Vector3>::ToJson(t.localEulerAngles())},
                    {"localScale", Codec<Vector3>::ToJson(t.localScale)}};
    };
    return n;
}

Node PathResolver::PreferencesNode() const {
    Node n;
    n.kind = Node::Kind::Preferences;
    n.where = "Preferences";
    // Settings are required while the node is built, so an app without them fails on resolving and
    // not later on reading.
    GameSettings* settings = &RequireSettings();
    n.get = [settings] {
        Json all = Json::object();
        // A listed key for which the game returns no value appears as null and is not dropped.
        for (const std::string& key : settings->Keys()) all[key] = settings->Get(key).value_or(Json());
        return all;
    };
    return n;
}

Node PathResolver::TimeNode() const {
    Node n;
    n.kind = Node::Kind::Time;
    n.where = "Time";
    Engine* e = &_engine;
    // As the game sees them: single precision, except the frame count.
    n.get = [e] {
        return Json{{"time", static_cast<float>(e->time())},
                    {"timeScale", static_cast<float>(e->timeScale())},
                    {"realtimeSinceStartup", static_cast<float>(e->realtimeSinceStartup())},
                    {"deltaTime", static_cast<float>(e->deltaTime())},
                    {"unscaledDeltaTime", static_cast<float>(e->unscaledDeltaTime())},
                    {"fixedDeltaTime", static_cast<float>(e->fixedDeltaTime())},
                    {"frameCount", e->frameCount()}};
    };
    return n;
}

Node PathResolver::ScreenNode() const {
    Node n;
    n.kind = Node::Kind::Screen;
    n.where = "Screen";
    ScreenSize s = _screen;
    n.get = [s] { return Json{{"width", s.width}, {"height", s.height}}; };
    return n;
}

// ---- Steps ----

Node PathResolver::Step(const Node& at, const PathStep& step) const {
    // A `:Type` step is handled ahead of the switch because it depends on the object behind the
    // node and not on the node's kind. The handlers below therefore meet field and element steps
    // only.
    if (step.kind == PathStep::Kind::Component) return TypeStep(at, step);
    switch (at.kind) {
        case Node::Kind::Component: return ComponentStep(at, step);
        case Node::Kind::Object: return ObjectStep(at, step);
        case Node::Kind::Transform: return TransformStep(at, step);
        case Node::Kind::Value: return ValueStep(at, step);
        case Node::Kind::Preferences: {
            GameSettings* settings = &RequireSettings();
            // An element step gets no kind, so it ends in the same error as an unknown key.
            const std::optional<PrefType> kind =
                step.kind == PathStep::Kind::Field ? settings->KindOf(step.name) : std::nullopt;
            if (!kind) throw PathError::Invalid("Preferences has no setting '" + step.name + "'");
            std::string key = step.name;
            const char* expected = *kind == PrefType::Int     ? "a whole number in 32 bits"
                                   : *kind == PrefType::Float ? "a number"
                                                              : "a text";
            return Value(
                "Preferences." + key, [settings, key] { return settings->Get(key).value_or(Json()); },
                [settings, key, expected](const Json& j) -> std::string {
                    // The game answers a write with a plain yes or no, so the reason for a refusal
                    // is worded from the setting's kind. A number refused for its range gets that
                    // same wording.
                    if (settings->Set(key, j)) return {};
                    return std::string("expected ") + expected;
                });
        }
        case Node::Kind::Time: {
            Engine* e = &_engine;
            std::string where = "Time" + StepText(step);
            // The time scale is the one writable value here, and it is read from the engine at
            // each use.
            if (step.kind == PathStep::Kind::Field && step.name == "timeScale")
                return Value(
                    where, [e] { return Json(static_cast<float>(e->timeScale())); },
                    [e](const Json& j) -> std::string {
                        // Writing the lower bound as `!(x >= 0)` also rejects NaN, which a test
                        // for `x < 0` would let through.
                        if (!j.is_number() || !(j.get<double>() >= 0) || j.get<double>() > Engine::kMaxTimeScale)
                            return "expected a number from 0 to " +
                                   std::to_string(static_cast<int>(Engine::kMaxTimeScale));
                        e->SetTimeScale(j.get<double>());
                        return {};
                    });
            // The remaining values come from a snapshot taken at this step. It serves both to
            // check the name and to answer the read, so a node kept over several frames goes on
            // returning the old number.
            Json all = at.get();
            if (step.kind != PathStep::Kind::Field || !all.contains(step.name))
                throw PathError::Invalid("Time has no value '" + step.name + "'");
            return Value(where, [all, name = step.name] { return all[name]; });
        }
        case Node::Kind::Screen: {
            Json all = at.get();
            if (step.kind != PathStep::Kind::Field || !all.contains(step.name))
                throw PathError::Invalid("Screen has no value '" + step.name + "'");
            return Value("Screen." + step.name, [all, name = step.name] { return all[name]; });
        }
    }
    throw PathError::Invalid("cannot step into " + at.where);
}

// Moves to a component on the object behind a node. The type name is checked before the object is
// looked at, so an unknown type is Invalid, while a known type the object lacks is Missing.
Node PathResolver::TypeStep(const Node& at, const PathStep& step) const {
    RequireType(step.name);
    GameObject* go = at.object;
    // A value can lead to an object when it holds a reference, so it is followed first.
    if (at.kind == Node::Kind::Value) go = Dereference(at).object;
    if (!go || at.kind == Node::Kind::Preferences || at.kind == Node::Kind::Time || at.kind == Node::Kind::Screen)
        throw PathError::Invalid(at.where + " is not an object");
    Component* c = FindComponent(go, step.name);
    if (!c) throw PathError::Missing(go->Path() + " has no " + step.name);
    return ComponentNode(c);
}

// Registered fields are tried before the built-in names, so a component that declares its own
// field called `enabled` or `name` hides the built-in one.
Node PathResolver::ComponentStep(const Node& at, const PathStep& step) const {
    Component* c = at.component;
    std::string where = at.where + StepText(step);
    if (step.kind != PathStep::Kind::Field) throw PathError::Invalid(at.where + " is a component, not a list or map");
    const TypeInfo* info = TypeRegistry::Instance().Of(*c);
    if (info && info->FindField(step.name)) {
        // Looked up again at each use: registering types anew (a new launch) replaces the tables.
        std::string type = info->name, name = step.name;
        auto field = [type, name]() -> const FieldInfo* {
            const TypeInfo* t = TypeRegistry::Instance().Find(type);
            return t ? t->FindField(name) : nullptr;
        };
        return Value(
            where, [c, field] { return field()->get(*c); },
            [c, field](const Json& j) { return field()->set(*c, j, GlobalResolver()); });
    }
    GameObject* go = c->gameObject;
    if (step.name == "gameObject") return ObjectNode(go, where);
    if (step.name == "transform") return TransformNode(go, where);
    if (step.name == "enabled")
        return Value(
            where, [c] { return Json(c->enabled()); }, Writer<bool>([c](bool v) { c->SetEnabled(v); }));
    // The name has no setter on this route; going through `gameObject` first reaches the writable
    // one in ObjectStep.
    if (step.name == "name") return Value(where, [go] { return Json(go->name); });
    throw PathError::Invalid(c->typeName() + " has no field '" + step.name + "'");
}

// Here the built-in properties win over component fields, the reverse of ComponentStep. A
// component field called `tag` or `layer` has to be reached by naming its component with `:Type`.
Node PathResolver::ObjectStep(const Node& at, const PathStep& step) const {
    GameObject* go = at.object;
    std::string where = at.where + StepText(step);
    if (step.kind != PathStep::Kind::Field) throw PathError::Invalid(at.where + " is an object, not a list or map");
    const std::string& name = step.name;
    if (name == "name")
        return Value(
            where, [go] { return Json(go->name); },
            Writer<std::string>([go](std::string v) { go->name = std::move(v); }));
    if (name == "activeSelf")
        return Value(
            where, [go] { return Json(go->activeSelf()); }, Writer<bool>([go](bool v) { go->SetActive(v); }));
    if (name == "activeInHierarchy") return Value(where, [go] { return Json(go->activeInHierarchy()); });
    if (name == "tag")
        return Value(
            where, [go] { return Json(go->tag); },
            Writer<std::string>([go](std::string v) { go->tag = std::move(v); }));
    if (name == "layer")
        return Value(
            where, [go] { return Json(go->layer); }, Writer<int>([go](int v) { go->layer = v; }));
    if (name == "path") return Value(where, [go] { return Json(go->Path()); });
    if (name == "transform") return TransformNode(go, where);
    if (name == "gameObject") return ObjectNode(go, where);
    if (name == "components") return Value(where, [n = at] { return n.get()["components"]; });
    // Otherwise the first of its components that has a field of that name.
    for (const auto& c : go->components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo* info = TypeRegistry::Instance().Of(*c);
        // The search stops at the first component that has the field. The step is handed to
        // ComponentStep, so reading, writing and the error text are the same as if the component
        // had been named.
        if (info && info->FindField(name)) return ComponentStep(ComponentNode(c.get()), step);
    }
    throw PathError::Invalid(go->Path() + " has no property '" + name +
                             "' and none of its components has such a field");
}

Node PathResolver::TransformStep(const Node& at, const PathStep& step) const {
    GameObject* go = at.object;
    Transform* t = &go->transform;
    std::string where = at.where + StepText(step);
    if (step.kind != PathStep::Kind::Field) throw PathError::Invalid(at.where + " is a transform, not a list or map");
    const std::string& name = step.name;
    // Builds a vector value from a getter and an optional setter. Both are captured by copy in the
    // resulting closures, since the references end with this call; a null setter gives a read-only
    // value.
    auto vec = [&](const std::function<Vector3()>& get, const std::function<void(Vector3)>& set) {
        return Value(
            where, [get] { return Codec<Vector3>::ToJson(get()); }, set ? Writer<Vector3>(set) : nullptr);
    };
    if (name == "position") return vec([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); });
    if (name == "localPosition") return vec([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; });
    if (name == "rotation" || name == "eulerAngles")
        return vec([t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); });
    if (name == "localRotation" || name == "localEulerAngles")
        return vec([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); });
    if (name == "localScale") return vec([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; });
    // Passing no setter makes this scale read-only; `localScale` is the one to write.
    if (name == "lossyScale") return vec([t] { return t->lossyScale(); }, nullptr);
    if (name == "childCount") return Value(where, [t] { return Json(t->childCount()); });
    // A parent is given as its path in text, or null at the top. A text that begins with '/' can
    // be followed by further steps through Dereference.
    if (name == "parent")
        return Value(where, [t] { return t->parent() ? Json(t->parent()->gameObject()->Path()) : Json(nullptr); });
    if (name == "gameObject") return ObjectNode(go, where);
    if (name == "name") return Value(where, [go] { return Json(go->name); });
    throw PathError::Invalid("a transform has no value '" + name + "'");
}

// Follows a value that refers to an object. References are recognised as texts beginning with '/',
// so "hello" and an empty text are refused. These failures are Missing, as the field may hold a
// reference later. The new node keeps the field's location for its errors.
Node PathResolver::Dereference(const Node& at) const {
    Json v = Guarded(at);
    if (v.is_null()) throw PathError::Missing(at.where + " is null");
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().front() != '/')
        throw PathError::Missing(at.where + " is not a reference to an object");
    GameObject* go = _engine.ResolvePath(v.get<std::string>());
    if (!go) throw PathError::Missing(at.where + " names '" + v.get<std::string>() + "', which is not there");
    return ObjectNode(go, at.where);
}

// Steps into a value by looking at what it holds now: lists take an index, maps take a name, and a
// text is tried as a reference. A mismatch is reported as Missing because the content can change
// while the game runs.
Node PathResolver::ValueStep(const Node& at, const PathStep& step) const {
    Json v = Guarded(at);
    std::string where = at.where + StepText(step);
    // Makes a node for one part of a value. Parts have no storage of their own, so a write reads
    // the whole parent, replaces the part and writes the parent back. Setting [2] to 9 in [5, 6,
    // 7] sends [5, 6, 9] to the parent's setter. In nested values this repeats upwards until it
    // reaches a real field.
    auto child = [&](auto key) {
        auto parent = at;
        return Value(
            where, [parent, key] { return parent.get().at(key); },
            [parent, key](const Json& j) -> std::string {
                if (!parent.set) return "read-only";
                Json whole = parent.get();
                // `at` throws when the entry is not there, so a write can replace a part but
                // cannot add one.
                whole.at(key) = j;
                return parent.set(whole);
            });
    };
    if (v.is_array()) {
        if (step.kind != PathStep::Kind::Element || !step.index)
            throw PathError::Missing(at.where + " is a list: step into it with [i]");
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        // In a list of 3 elements, indexes 0 to 2 pass.
        if (*step.index < 0 || static_cast<std::size_t>(*step.index) >= v.size())
            throw PathError::Missing(where + " is out of range (" + std::to_string(v.size()) + " elements)");
        return child(static_cast<std::size_t>(*step.index));
    }
    // The kind of step is not tested, so a map entry can be written either as `.name` or as
    // `[name]`.
    if (v.is_object()) {
        if (!v.contains(step.name)) throw PathError::Missing(at.where + " has no entry '" + step.name + "'");
        return child(step.name);
    }
    // The step is applied to the object the text refers to, so `parent.tag` reads the tag of the
    // parent object. An element step on a text falls through to the last error.
    if (v.is_string() && step.kind == PathStep::Kind::Field) return Step(Dereference(at), step);
    if (v.is_null()) throw PathError::Missing(at.where + " is null");
    throw PathError::Missing(at.where + " is " + v.dump() + ", which has no parts");
}

// ---- Reading, writing, calling ----

namespace {
// A value that JSON cannot carry is an error, not a null that reads as "nothing there".
Json Finite(Json value, const std::string& where) {
    // The position found is empty when the value itself is the bad number; otherwise it says where
    // inside the list or map the number sits.
    if (auto at = ValueEncoding::NonFinite(value))
        throw PathError::Invalid(where + (at->empty() ? "" : " (at " + *at + ")") +
                                 " holds a number that is not finite");
    return value;
}
}  // namespace

PathResolver::Json PathResolver::Get(std::string_view path) const {
    Node n = Resolve(path);
    return Finite(ValueEncoding::Encode(Guarded(n)), n.where);
}

// A setter may refuse by returning a text or by throwing. Both are gathered into one message and
// reported as Invalid with the location in front.
void PathResolver::Set(std::string_view path, const Json& value) const {
    Node n = Resolve(path);
    if (!n.set) throw PathError::Invalid(n.where + " is read-only");
    std::string err;
    try {
        err = n.set(value);
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!err.empty()) throw PathError::Invalid(n.where + ": " + err);
}

// Runs an operation named by the last step on what the steps before it reach. That is either the
// settings, a single component, or the components of an object.
PathResolver::Json PathResolver::Call(std::string_view path, const Json& args) const {
    ParsedPath parsed = PathSyntax::Parse(path);
    std::vector<PathStep> steps = parsed.steps;
    Node node = Root(parsed, steps, std::string(path));
    // This check has to follow Root, which may have replaced the steps after settling where the
    // object's name ends.
    if (steps.empty() || steps.back().kind != PathStep::Kind::Field)
        throw PathError::Invalid("a call path ends in the operation's name (Type.Operation)");
    const std::string op = steps.back().name;
    node = Walk(std::move(node), steps, steps.size() - 1);
    // The argument count takes part in choosing the operation, so operations of one name can
    // differ by arity. Null `args` counts as zero arguments.
    const int arity = static_cast<int>(args.size());

    if (node.kind == Node::Kind::Preferences) {
        if (arity != 0) throw PathError::Invalid("Preferences." + op + " takes no arguments");
        GameSettings& settings = RequireSettings();
        if (op == "Save") settings.Save();
        else if (op == "Load") settings.Load();
        else if (op == "Reset") settings.Reset();
        else throw PathError::Invalid("Preferences has no operation '" + op + "' (Save, Load, Reset)");
        return nullptr;
    }
    // A reference held in a field is followed, after which the components of the object it names
    // are searched.
    if (node.kind == Node::Kind::Value) node = Dereference(node);
    if (node.kind != Node::Kind::Component && node.kind != Node::Kind::Object && node.kind != Node::Kind::Transform)
        throw PathError::Invalid(node.where + " has no operations");

    Component* target = nullptr;
    const OperationInfo* operation = nullptr;
    std::vector<Component*> candidates;
    // A named component is the sole candidate. For an object or a transform, each component that
    // is not destroyed is tried in order, and the first with a fitting operation is used.
    if (node.kind == Node::Kind::Component) candidates.push_back(node.component);
    else
        for (const auto& c : node.object->components())
            if (!c->IsDestroyed()) candidates.push_back(c.get());
    const OperationInfo* otherArity = nullptr;
    for (Component* c : candidates) {
        const TypeInfo* info = TypeRegistry::Instance().Of(*c);
        if (!info) continue;
        if (const OperationInfo* o = info->FindOperation(op, arity)) {
            target = c;
            operation = o;
            break;
        }
        // Remembers the first operation that matches by name alone, for a more helpful error:
        // calling one that takes 2 arguments with 1 reports "takes 2 argument(s), not 1" and not
        // that it is unknown.
        if (!otherArity) otherArity = info->FindOperation(op);
    }
    if (!operation) {
        if (otherArity)
            throw PathError::Invalid(node.where + "." + op + " takes " + std::to_string(otherArity->arity) +
                                     " argument(s), not " + std::to_string(arity));
        throw PathError::Invalid(node.where + " has no operation '" + op + "'");
    }
    // The handlers run from specific to general, since both PathError and `std::invalid_argument`
    // derive from `std::exception`. A PathError, including the one from Finite, keeps its kind;
    // the text of an invalid argument is passed on as it is; other failures are prefixed with the
    // type and operation.
    try {
        Json result = ValueEncoding::Encode(operation->call(*target, args));
        return Finite(std::move(result), target->typeName() + "." + op);
    } catch (const PathError&) {
        throw;
    } catch (const std::invalid_argument& e) {
        throw PathError::Invalid(e.what());
    } catch (const std::exception& e) {
        throw PathError::Invalid(target->typeName() + "." + op + " failed: " + e.what());
    }
}

}  // namespace strata
