#pragma once
// Reads, writes and calls what a driver path names in a running engine. Every value goes through
// the reflection registry's encodings (Money as {value, moneyPrefix}, enums by member name,
// vectors as [x, y, z], references as object paths); a write into part of a value (a list
// element, a map entry, one coordinate) reads the whole field, changes that part and writes the
// whole field back through its setter, so the component's own rules apply.
#include "automation/PathError.h"
#include "automation/PathSyntax.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

class Component;
class Engine;
class GameObject;
class GameSettings;

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

class PathResolver {
public:
    using Json = nlohmann::json;

    // What a path (or a part of it) stands for.
    struct Node {
        enum class Kind { Component, Object, Transform, Value, Preferences, Time, Screen };
        Kind kind = Kind::Value;
        Component* component = nullptr;
        GameObject* object = nullptr;  // also the owner of a Transform node
        std::function<Json()> get;
        std::function<std::string(const Json&)> set;  // empty: read-only; returns an error text
        std::string where;                            // the path so far, for messages
    };

    // `settings` is what the `Preferences` root reaches; null: an app without settings.
    PathResolver(Engine& engine, ScreenSize screen = {}, GameSettings* settings = nullptr);

    // All throw PathError.
    Node Resolve(std::string_view path) const;
    Json Get(std::string_view path) const;
    void Set(std::string_view path, const Json& value) const;
    // The path ends in an operation's name; the answer is what it returned (null for nothing).
    Json Call(std::string_view path, const Json& args) const;

    // Every live component of a registered type (its subtypes too), in root order.
    std::vector<Component*> LiveComponents(const std::string& typeName) const;
    // The object at "/Scene/Object/Child", or a Missing error.
    GameObject* Object(std::string_view objectPath) const;

private:
    Node Root(const ParsedPath& parsed, std::vector<PathStep>& steps, const std::string& text) const;
    Node Walk(Node node, const std::vector<PathStep>& steps, std::size_t count) const;
    Node Step(const Node& at, const PathStep& step) const;
    Node ComponentNode(Component* c) const;
    Node ObjectNode(GameObject* go, std::string where) const;
    Node TransformNode(GameObject* go, std::string where) const;
    Node PreferencesNode() const;
    Node TimeNode() const;
    Node ScreenNode() const;
    Node ComponentStep(const Node& at, const PathStep& step) const;
    Node ObjectStep(const Node& at, const PathStep& step) const;
    Node TransformStep(const Node& at, const PathStep& step) const;
    Node ValueStep(const Node& at, const PathStep& step) const;
    Node TypeStep(const Node& at, const PathStep& step) const;
    // A text value that is an object path, taken as the object it names.
    Node Dereference(const Node& at) const;
    Component* FindComponent(GameObject* go, const std::string& typeName) const;
    void RequireType(const std::string& typeName) const;

    // Throws a PathError when the app has no settings.
    GameSettings& RequireSettings() const;

    Engine& _engine;
    ScreenSize _screen;
    GameSettings* _settings;
};

}  // namespace strata
