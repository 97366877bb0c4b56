#pragma once
// Gem credits as the player sees them arrive: each credit waits 0.75 s (while the gems fly in),
// then counts into the total in whole gems over 1.5 s, linearly. Every credit adds only its own
// steps to the total, so credits that overlap both arrive in full and never overwrite each other.
#include <cstddef>
#include <vector>

namespace strata {

class GemCountUp {
public:
    static constexpr double kWaitSeconds = 0.75;
    static constexpr double kCountSeconds = 1.5;

    // A credit asked for at game time `now`.
    void Add(int diamonds, double now);
    // Adds to `total` the gems that are due by `now`; true when the total changed.
    bool Advance(double now, int& total);
    // Adds every gem still owed at once and forgets the credits; true when the total changed.
    bool Flush(int& total);
    // Gems credited but not yet counted into the total.
    long long Owed() const;
    bool Empty() const { return _credits.empty(); }
    std::size_t Count() const { return _credits.size(); }

private:
    struct Credit {
        int amount;
        double countStart;
        int added;
    };
    std::vector<Credit> _credits;
};

}  // namespace strata
