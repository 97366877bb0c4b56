/*
 * Lets the driver read, change, call and list what lives in the running engine. The path commands
 * pass their text to the context's PathResolver and wrap the answer in a JSON object; the tree and
 * scene commands walk the engine's loaded scenes themselves. AddTo binds the handlers to their
 * names, each holding the context by reference, so the context must outlive the table.
 */
#include "automation/StateCommands.h"

#include "engine/core/Engine.h"

namespace strata {

namespace {

using Json = nlohmann::json;

// Calls itself for each child, so the answer nests as deep as the hierarchy. Inactive objects are
// listed too, with their flags to tell them apart.
Json Tree(const GameObject& go) {
    Json components = Json::array();
    // A destroyed component can still be in the object's list, so it is filtered out here.
    for (const auto& c : go.components())
        if (!c->IsDestroyed()) components.push_back(c->typeName());
    Json children = Json::array();
    for (const Transform* child : go.transform.children()) children.push_back(Tree(*child->gameObject()));
    return {{"name", go.name},
            {"active", go.activeSelf()},
            {"activeInHierarchy", go.activeInHierarchy()},
            {"components", components},
            {"children", children}};
}

Json Get(CommandContext& ctx, const CommandArgs& args) { return {{"value", ctx.Paths().Get(args.String("path"))}}; }

Json Set(CommandContext& ctx, const CommandArgs& args) {
    ctx.Paths().Set(args.String("path"), args.Require("value"));
    return Json::object();
}

Json Call(CommandContext& ctx, const CommandArgs& args) {
    Json value = ctx.Paths().Call(args.String("path"), args.ArrayField("args"));
    // An operation that returned nothing is answered by an empty object, so a driver tells it by
    // the missing "value" key.
    if (value.is_null()) return Json::object();
    return {{"value", value}};
}

Json Find(CommandContext& ctx, const CommandArgs& args) {
    Json paths = Json::array();
    // One path is added per component, not per object: an object with two components of the type
    // appears twice.
    for (Component* c : ctx.Paths().LiveComponents(args.String("type"))) paths.push_back(c->gameObject->Path());
    return {{"paths", paths}};
}

Json TreeCommand(CommandContext& ctx, const CommandArgs& args) {
    // Comes first so that the command needs an engine even when `root` is given and the reference
    // goes unused.
    Engine& engine = ctx.RequireEngine();
    // With a root, "tree" is a single node; without one it is an array with a node per scene, so a
    // reader must handle both shapes.
    if (auto root = args.OptionalString("root")) return {{"tree", Tree(*ctx.Paths().Object(*root))}};
    // The whole device: one node per loaded scene, its roots as children.
    Json scenes = Json::array();
    for (Scene* scene : engine.loadedScenes()) {
        Json roots = Json::array();
        for (GameObject* go : scene->GetRootGameObjects()) roots.push_back(Tree(*go));
        // Shaped like an object's node, so the same reader can walk it; "scene" marks it, and
        // there is no "activeInHierarchy".
        scenes.push_back({{"name", scene->name},
                          {"active", true},
                          {"scene", true},
                          {"components", Json::array()},
                          {"children", roots}});
    }
    return {{"tree", scenes}};
}

Json SceneCommand(CommandContext& ctx) {
    Engine& engine = ctx.RequireEngine();
    Json loaded = Json::array();
    for (Scene* scene : engine.loadedScenes()) loaded.push_back(scene->name);
    return {{"active", engine.activeScene()->name}, {"loaded", loaded}};
}

}  // namespace

void StateCommands::AddTo(CommandTable& table, CommandContext& ctx) {
    table.Add("get", [&ctx](const CommandArgs& a) { return Get(ctx, a); });
    table.Add("set", [&ctx](const CommandArgs& a) { return Set(ctx, a); });
    table.Add("call", [&ctx](const CommandArgs& a) { return Call(ctx, a); });
    table.Add("find", [&ctx](const CommandArgs& a) { return Find(ctx, a); });
    table.Add("tree", [&ctx](const CommandArgs& a) { return TreeCommand(ctx, a); });
    table.Add("scene", [&ctx](const CommandArgs&) { return SceneCommand(ctx); });
}

}  // namespace strata
