#pragma once
// The game's class-level events: the economy raises "money or prices changed" and the money
// display listens while it is on screen; the rest say what happened where it happens (a trip
// paid, gems spent, a layer broken through...), so that the screens and the statistics that
// follow them need not watch other components frame by frame.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace strata {

// Handlers run in the order they were added. Add hands back the id that removes the handler.
template <class... Args>
class GameEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    HandlerId Add(Handler handler) {
        const HandlerId id = _next++;
        if (handler) _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(HandlerId id) {
        std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
    }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }
    void Raise(Args... args) const {
        // A handler may add or remove handlers; this raise goes to the ones registered when it began.
        const auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) handler(args...);
    }

private:
    std::vector<std::pair<HandlerId, Handler>> _handlers;
    HandlerId _next = 1;
};

// Handler type of the money event: no arguments, no result.
using MoneyUpdate = std::function<void()>;
using MoneyUpdatedEvent = GameEvent<>;

class EventManagerScript {
public:
    inline static MoneyUpdatedEvent OnMoneyUpdated;

    // Calls every registered handler; nothing happens when there is none.
    static void MoneyUpdateCalled();

    // What the player's statistics count.
    inline static GameEvent<> OnTripPaid;                // a miner's trip credited
    inline static GameEvent<int> OnGemsSpent;            // gems taken for a purchase
    inline static GameEvent<> OnVideoWatched;            // a rewarded video watched to the end
    inline static GameEvent<double> OnAwayPaid;          // seconds away that offline earnings paid for
    inline static GameEvent<int> OnLayerCompleted;       // a world's layer (from 0) done, first time only
    inline static GameEvent<int> OnLayerMomentShown;     // the breakthrough moment of a layer played
    inline static GameEvent<> OnNextWorldPanelAskedFor;  // a world's end: its panel opens or waits its turn
};

}  // namespace strata
