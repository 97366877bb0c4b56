#pragma once
// The generator's seeded random source. Its own mapping from bits to ranges, so a description
// gives the same world on every standard library.
#include <cstdint>
#include <vector>

namespace strata::worldgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next();
    // [0, 1)
    double Unit();
    double Range(double min, double max);
    // [min, maxExclusive); maxExclusive <= min yields min.
    int Int(int min, int maxExclusive);
    // An index drawn in proportion to the weights; 0 when they are all zero.
    int Weighted(const std::vector<double>& weights);
    // A new source for one part of the world, so changing one part leaves the others alone.
    Rng Fork(std::uint64_t salt) const;

private:
    std::uint64_t _state;
};

}  // namespace strata::worldgen
