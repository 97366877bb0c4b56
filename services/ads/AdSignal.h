#pragma once
// A list of handlers for one event of an outside service. Handlers run in the order they were
// added; one may add or remove handlers while the event is raised without upsetting the loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace strata {

using SignalHandlerId = std::uint64_t;

template <class... Args>
class AdSignal {
public:
    using Handler = std::function<void(Args...)>;

    SignalHandlerId Add(Handler handler) {
        auto id = ++_lastId;
        _handlers.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }
    void Remove(SignalHandlerId id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                _handlers.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& entry : _handlers) entry->live = false;
        _handlers.clear();
    }
    std::size_t Count() const { return _handlers.size(); }

    // Raises the event to the handlers present now; one removed meanwhile is skipped.
    void Raise(Args... args) const {
        auto snapshot = _handlers;
        for (const auto& entry : snapshot)
            if (entry->live && entry->handler) entry->handler(args...);
    }

private:
    struct Entry {
        SignalHandlerId id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _handlers;
    SignalHandlerId _lastId = 0;
};

}  // namespace strata
