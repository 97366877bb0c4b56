#pragma once
// The class-level "money or prices changed" event: the economy raises it, the money display
// listens while it is on screen.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace strata {

// Handler type of the event: no arguments, no result.
using MoneyUpdate = std::function<void()>;

// Handlers run in the order they were added. Add hands back the id that removes the handler.
class MoneyUpdatedEvent {
public:
    using HandlerId = std::uint64_t;

    HandlerId Add(MoneyUpdate handler);
    void Remove(HandlerId id);
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }
    void Raise() const;

private:
    std::vector<std::pair<HandlerId, MoneyUpdate>> _handlers;
    HandlerId _next = 1;
};

class EventManagerScript {
public:
    inline static MoneyUpdatedEvent OnMoneyUpdated;

    // Calls every registered handler; nothing happens when there is none.
    static void MoneyUpdateCalled();
};

}  // namespace strata
