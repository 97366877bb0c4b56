#pragma once
// The engine's seeded pseudo-random source. Its own mapping from bits to ranges, so the same seed
// gives the same game on every standard library.
#include <cstdint>

namespace strata {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // [min, max) for integers; max <= min yields min.
    int Range(int min, int maxExclusive);
    // [min, max] for floats.
    float Range(float min, float max);
    float Value();  // [0, 1]

private:
    std::uint64_t _s[4] = {};
};

// Static access to the current engine's source.
class Random {
public:
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
    static void InitState(std::uint64_t seed);
};

}  // namespace strata
