/*
 * Generates repeatable random numbers: SplitMix stretches one seed into four words of state, Next
 * steps that state, and the range functions map its bits. The static Random functions draw from
 * the current engine's source, so their callers share one sequence and an extra draw shifts what
 * follows.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace strata {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    // SplitMix advances seed by reference, so the four words differ and the state cannot be all
    // zero, where Next would return 0 forever.
    for (auto& s : _s) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t RandomSource::Next() {
    std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10, the last 6 of the 2^64 possible values are redrawn.
    std::uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() {
    // The top 24 bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) { return Engine::Current().random().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(std::uint64_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace strata
