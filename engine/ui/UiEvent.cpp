/*
 * Reads an event's bindings from JSON, calls them when the event fires and writes them back out.
 * Reading turns each object path into a watch id, and calling and saving go through that id rather
 * than the path, so an object whose path has changed is still reached. The component and operation
 * are looked up again at each call, because components can change after loading.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/CallLoggingErrors.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/ui/UiSystem.h"

namespace strata {

namespace {

// An object with further keys beside "ref" does not count as a reference and is passed on as plain
// data.
bool IsRef(const Json& arg) {
    return arg.is_object() && arg.size() == 1 && arg.contains("ref") && arg["ref"].is_string();
}

// The component a binding calls and the operation, for the argument counts it may be called with.
struct Resolved {
    Component* component = nullptr;
    const OperationInfo* operation = nullptr;
};

// Tries the components in order and, on each, the argument counts in the order given, so {1, 0}
// prefers the one-argument form. With a type named, the first live component of that type decides,
// even if it lacks the operation; without one, the search moves on to the next component. A result
// with a component but no operation therefore means the type was found and the operation was not.
Resolved Resolve(GameObject& target, const std::string& componentType, const std::string& operation,
                 std::initializer_list<int> arities) {
    for (const auto& owned : target.components()) {
        Component* c = owned.get();
        if (c->IsDestroyed()) continue;
        const TypeInfo* type = TypeRegistry::Instance().Of(*c);
        if (!type || (!componentType.empty() && !type->IsA(componentType))) continue;
        for (int arity : arities)
            if (const OperationInfo* op = type->FindOperation(operation, arity)) return {c, op};
        if (!componentType.empty()) return {c, nullptr};  // the first of that type is the one bound
    }
    return {};
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

}  // namespace

void UiEventBase::InvokeCalls(const Json* value) const {
    if (calls.empty() || !Engine::HasCurrent()) return;
    UiSystem& ui = UiSystem::Current();
    // A handler may rewrite this event's bindings; this round calls the ones there were.
    std::vector<UiCall> round = calls;
    for (const UiCall& call : round) {
        GameObject* target = ui.Watched(call.targetId);
        if (!target) {
            Debug::LogWarning("UI binding: the object " + Quote(call.target) + " is gone, " + call.operation +
                              " was not called");
            // Skips this binding only; the rest of the round still runs.
            continue;
        }
        Json args = Json::array();
        Resolved r;
        if (call.args) {
            args = *call.args;
            // Each reference becomes a string holding the object's present path, or null if the
            // object is gone, so the operation still gets the same number of arguments.
            for (std::size_t i = 0; i < call.argRefs.size() && i < args.size(); ++i) {
                if (!call.argRefs[i]) continue;
                GameObject* ref = ui.Watched(call.argRefs[i]);
                args[i] = ref ? Json(ref->Path()) : Json(nullptr);
            }
            r = Resolve(*target, call.component, call.operation, {static_cast<int>(args.size())});
        } else if (value) {
            r = Resolve(*target, call.component, call.operation, {1});
            // The value is added only once a one-argument operation is found; otherwise args stays
            // empty to match the form without arguments.
            if (r.operation) args.push_back(*value);
            else r = Resolve(*target, call.component, call.operation, {0});
        } else {
            r = Resolve(*target, call.component, call.operation, {0});
        }
        if (!r.operation) {
            Debug::LogWarning("UI binding: " + Quote(call.target) + " has no " +
                              (call.component.empty() ? std::string("component") : call.component) + " with " +
                              call.operation + " any more");
            continue;
        }
        Component* c = r.component;
        const OperationInfo* op = r.operation;
        CallLoggingErrors(call.operation.c_str(), c, [&] { op->call(*c, args); });
    }
}

namespace detail {

Json UiCallsToJson(const std::vector<UiCall>& calls) {
    Json out = Json::array();
    UiSystem* ui = Engine::HasCurrent() ? &UiSystem::Current() : nullptr;
    // Prefers the object's present path and falls back to the written one when the object is gone
    // or no engine runs, so saving does not lose the binding's target.
    auto pathOf = [&](std::uint64_t id, const std::string& written) {
        GameObject* go = ui ? ui->Watched(id) : nullptr;
        return go ? go->Path() : written;
    };
    for (const UiCall& call : calls) {
        Json j = Json::object();
        j["target"] = pathOf(call.targetId, call.target);
        if (!call.component.empty()) j["component"] = call.component;
        j["operation"] = call.operation;
        // An empty array is written too, as it differs from leaving "args" out: it asks for a call
        // without arguments, while a missing one lets the event pass its value.
        if (call.args) {
            Json args = *call.args;
            for (std::size_t i = 0; i < call.argRefs.size() && i < args.size(); ++i)
                if (call.argRefs[i] && IsRef(args[i]))
                    args[i]["ref"] = pathOf(call.argRefs[i], args[i]["ref"].get<std::string>());
            j["args"] = std::move(args);
        }
        out.push_back(std::move(j));
    }
    return out;
}

// Returns an empty string on success, else a message that starts with the entry's index, such as
// "[2]: " for the third. The bindings are gathered in a local list and replace `out` at the very
// end, so one bad entry leaves the old bindings in place. A JSON null clears them.
std::string UiCallsFromJson(const Json& j, std::vector<UiCall>& out, const RefResolver& resolver, int valueArity) {
    if (j.is_null()) {
        out.clear();
        return {};
    }
    if (!j.is_array()) return "expected an array of bindings";
    if (!Engine::HasCurrent()) return "bindings need a running engine";
    UiSystem& ui = UiSystem::Current();
    std::vector<UiCall> calls;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string at = "[" + std::to_string(i) + "]: ";
        if (!e.is_object()) return at + "expected a binding object";
        if (!e.contains("target") || !e["target"].is_string()) return at + "a binding needs a \"target\" object path";
        if (!e.contains("operation") || !e["operation"].is_string()) return at + "a binding needs an \"operation\"";
        UiCall call;
        call.target = e["target"].get<std::string>();
        call.operation = e["operation"].get<std::string>();
        if (e.contains("component")) {
            if (!e["component"].is_string()) return at + "\"component\" must name a type";
            call.component = e["component"].get<std::string>();
            // A misspelt type is reported here, apart from the later case of a known type that the
            // object does not have.
            if (!TypeRegistry::Instance().Find(call.component))
                return at + "unknown component type " + Quote(call.component);
        }
        if (e.contains("args")) {
            if (!e["args"].is_array()) return at + "\"args\" must be an array";
            call.args = e["args"];
        }
        GameObject* target = resolver.ResolveObject(call.target);
        if (!target) return at + "no object at " + Quote(call.target);

        Resolved r;
        if (call.args) r = Resolve(*target, call.component, call.operation, {static_cast<int>(call.args->size())});
        else if (valueArity == 1) r = Resolve(*target, call.component, call.operation, {1, 0});
        else r = Resolve(*target, call.component, call.operation, {0});
        // Without a named type, an empty result falls through to the message about the operation
        // below.
        if (!r.component && !call.component.empty())
            return at + "object " + Quote(call.target) + " has no " + call.component;
        if (!r.operation) {
            std::string count = call.args ? std::to_string(call.args->size()) : (valueArity == 1 ? "0 or 1" : "0");
            return at + Quote(call.target) + " has no operation " + Quote(call.operation) + " taking " + count +
                   " argument(s)";
        }

        if (call.args) {
            // Keeps one id per argument, with 0 for plain ones, so that the same index fits both
            // lists when the event fires or is saved.
            call.argRefs.assign(call.args->size(), 0);
            for (std::size_t k = 0; k < call.args->size(); ++k) {
                const Json& arg = (*call.args)[k];
                if (!IsRef(arg)) continue;
                GameObject* ref = resolver.ResolveObject(arg["ref"].get<std::string>());
                if (!ref)
                    return at + "argument " + std::to_string(k) + ": no object at " +
                           Quote(arg["ref"].get<std::string>());
                call.argRefs[k] = ui.Watch(ref);
            }
        }
        call.targetId = ui.Watch(target);
        calls.push_back(std::move(call));
    }
    out = std::move(calls);
    return {};
}

}  // namespace detail
}  // namespace strata
