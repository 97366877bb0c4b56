#pragma once
// What a control does when used: bindings written in the scene file (an operation of a
// component on some object, found through the type registry), plus listeners added by code.
//
//   "onClick": [{"target": "Canvas/GamePlay", "component": "GamePlayGui", "operation": "SettingsButtonClick"}]
//
// "args" (an array) gives fixed arguments; an entry {"ref": "Canvas/Panel/Slider"} is an object
// of the same file, passed as its path. Without "args" an event with a value (a toggle's bool,
// a slider's float) passes it when the operation takes one argument, and nothing otherwise.
// Bindings are checked when the file loads: a missing object, type or operation is reported then.
#include "engine/reflect/Codec.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace strata {

struct UiCall {
    std::string target;     // object path as written
    std::string component;  // registered type name; empty: the first component with the operation
    std::string operation;
    std::optional<Json> args;
    std::uint64_t targetId = 0;          // the object found when the binding was read
    std::vector<std::uint64_t> argRefs;  // per argument: the object of a {"ref": ...} entry, else 0
};

class UiEventBase {
public:
    std::vector<UiCall> calls;

protected:
    // `value` is the event's argument as JSON, or null for an event without one.
    void InvokeCalls(const Json* value) const;
};

template <class... A>
class UiEvent : public UiEventBase {
    static_assert(sizeof...(A) <= 1, "a control event carries at most one value");

public:
    using Listener = std::function<void(A...)>;

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    void RemoveListener(int handle) {
        std::erase_if(_listeners, [handle](const auto& l) { return l.first == handle; });
    }
    // Only the listeners added by code; the scene's bindings stay.
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    // The scene's bindings in order, then the code listeners in the order they were added.
    void Invoke(A... args) {
        if constexpr (sizeof...(A) == 0) {
            InvokeCalls(nullptr);
        } else {
            Json value = (Codec<std::decay_t<A>>::ToJson(args), ...);
            InvokeCalls(&value);
        }
        // A listener may add or remove listeners; this round runs the ones there were.
        auto listeners = _listeners;
        for (auto& [id, listener] : listeners)
            if (listener) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

namespace detail {
Json UiCallsToJson(const std::vector<UiCall>& calls);
std::string UiCallsFromJson(const Json& j, std::vector<UiCall>& out, const RefResolver& resolver, int valueArity);
}  // namespace detail

template <class... A>
struct Codec<UiEvent<A...>> {
    static Json ToJson(const UiEvent<A...>& e) { return detail::UiCallsToJson(e.calls); }
    static std::string FromJson(const Json& j, UiEvent<A...>& out, const RefResolver& resolver) {
        return detail::UiCallsFromJson(j, out.calls, resolver, static_cast<int>(sizeof...(A)));
    }
};

}  // namespace strata
