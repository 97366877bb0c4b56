/*
 * Advances one 64-bit state to draw repeatable numbers; the draws all come from Next, so adding
 * one changes the later results of that source.
 */
#include "tools/worldgen/Rng.h"

namespace strata::worldgen {

std::uint64_t Rng::Next() {
    // SplitMix64: small, fast and good enough for placing rocks.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so scaling by 2^-53 stays below 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double min, double max) { return min + (max - min) * Unit(); }

int Rng::Int(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<long long>(maxExclusive) - min);
    return min + static_cast<int>(Next() % span);
}

int Rng::Weighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return 0;
    double pick = Unit() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Weights 1, 0, 3 with pick 2: 2 - 1 leaves 1, which is not below 0 but is below 3, giving
        // index 2.
        double w = weights[i] > 0 ? weights[i] : 0;
        if (pick < w) return static_cast<int>(i);
        pick -= w;
    }
    return static_cast<int>(weights.size()) - 1;
}

// Does not advance this source, so equal salts give equal forks until its next draw.
Rng Rng::Fork(std::uint64_t salt) const {
    Rng mixer(_state ^ (salt * 0xD1B54A32D192ED03ull));
    return Rng(mixer.Next());
}

}  // namespace strata::worldgen
