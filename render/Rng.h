#pragma once
// Small seeded generator for procedural content: the same seed gives the same rock on every platform,
// which the standard distributions do not promise.
#include <cstdint>

namespace strata {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    std::uint32_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }

    // Uniform in [0, 1).
    float Float() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float low, float high) { return low + (high - low) * Float(); }
    int Int(int low, int highInclusive) {
        return low + static_cast<int>(Next() % static_cast<std::uint32_t>(highInclusive - low + 1));
    }

private:
    std::uint64_t _state;
};

}  // namespace strata
