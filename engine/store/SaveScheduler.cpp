#include "engine/store/SaveScheduler.h"

namespace strata {

bool SaveScheduler::Tick(double realDelta) {
    if (_away) return false;
    if (realDelta > 0.0) _sinceLastPass += realDelta;
    // Frame times add up with rounding; a hair short of the interval is the interval.
    if (_sinceLastPass + 1e-6 < _options.interval) return false;
    _sinceLastPass = 0.0;
    return true;
}

void SaveScheduler::SetAway(bool away) {
    // Coming back counts afresh: the leave-save has just made everything durable.
    if (_away && !away) _sinceLastPass = 0.0;
    _away = away;
}

void SaveScheduler::Restart() {
    _sinceLastPass = 0.0;
    _away = false;
}

}  // namespace strata
