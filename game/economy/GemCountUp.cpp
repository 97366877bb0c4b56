/*
 * Turns queued gem credits into steps of a total owned by the caller, who also supplies the time.
 * Add queues, Advance pays what is due, and Flush pays the rest.
 */
#include "game/economy/GemCountUp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strata {

namespace {
int Saturated(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void GemCountUp::Add(int diamonds, double now) {
    if (diamonds == 0) return;
    _credits.push_back(Credit{diamonds, now + kWaitSeconds, 0});
}

bool GemCountUp::Advance(double now, int& total) {
    long long step = 0;
    for (Credit& c : _credits) {
        if (now < c.countStart) continue;
        double progress = std::min(1.0, (now - c.countStart) / kCountSeconds);
        // Ten gems 0.5 s into the count give 3. The end case uses the exact amount, so rounding
        // cannot withhold the last gem.
        int due = progress >= 1.0 ? c.amount : static_cast<int>(std::trunc(c.amount * progress));
        // Only the difference from the last call is paid, so uneven frames do not matter.
        step += due - c.added;
        c.added = due;
    }
    std::erase_if(_credits, [](const Credit& c) { return c.added == c.amount; });
    if (step == 0) return false;
    total = Saturated(total + step);
    return true;
}

bool GemCountUp::Flush(int& total) {
    long long owed = Owed();
    _credits.clear();
    if (owed == 0) return false;
    total = Saturated(total + owed);
    return true;
}

long long GemCountUp::Owed() const {
    long long owed = 0;
    for (const Credit& c : _credits) owed += c.amount - c.added;
    return owed;
}

}  // namespace strata
