#include "game/economy/EventManagerScript.h"

#include <algorithm>

namespace strata {

MoneyUpdatedEvent::HandlerId MoneyUpdatedEvent::Add(MoneyUpdate handler) {
    HandlerId id = _next++;
    if (handler) _handlers.emplace_back(id, std::move(handler));
    return id;
}

void MoneyUpdatedEvent::Remove(HandlerId id) {
    std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
}

void MoneyUpdatedEvent::Raise() const {
    // A handler may add or remove handlers; this raise goes to the ones registered when it began.
    auto handlers = _handlers;
    for (const auto& [id, handler] : handlers) handler();
}

void EventManagerScript::MoneyUpdateCalled() { OnMoneyUpdated.Raise(); }

}  // namespace strata
