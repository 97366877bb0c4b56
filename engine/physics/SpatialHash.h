#pragma once
// A uniform grid of cells, hashed, holding the ids of colliders that rarely move. Moving colliders
// ask it for what lies near their bounds instead of testing every collider of the world.
#include "engine/physics/PhysicsShape.h"

#include <cstdint>
#include <vector>

namespace strata {

struct CellRange {
    std::int32_t min[3] = {0, 0, 0};
    std::int32_t max[3] = {-1, -1, -1};
    bool large = false;  // too many cells: kept in a short list that every query sees
};

class SpatialHash {
public:
    explicit SpatialHash(float cellSize = 1.0f);

    CellRange RangeOf(const Aabb& bounds) const;
    void Insert(std::uint32_t id, const CellRange& range);
    void Remove(std::uint32_t id, const CellRange& range);
    // Calls visit(id) for every id in a cell the bounds touch; an id may come more than once.
    template <class F>
    void Query(const Aabb& bounds, F&& visit) const {
        for (std::uint32_t id : _large) visit(id);
        CellRange r = RangeOf(bounds);
        if (r.large) {
            for (const auto& cell : _cells)
                for (std::uint32_t id : cell) visit(id);
            return;
        }
        for (std::int32_t x = r.min[0]; x <= r.max[0]; ++x)
            for (std::int32_t y = r.min[1]; y <= r.max[1]; ++y)
                for (std::int32_t z = r.min[2]; z <= r.max[2]; ++z) {
                    std::int32_t cell = Find(Key(x, y, z));
                    if (cell >= 0)
                        for (std::uint32_t id : _cells[static_cast<std::size_t>(cell)]) visit(id);
                }
    }
    void Clear();

private:
    static constexpr int kMaxCellsPerEntry = 64;
    static constexpr std::uint64_t kEmpty = ~0ull;
    static std::uint64_t Key(std::int32_t x, std::int32_t y, std::int32_t z) {
        auto part = [](std::int32_t v) { return static_cast<std::uint64_t>(v + 1048576) & 0x1FFFFFull; };
        return (part(x) << 42) | (part(y) << 21) | part(z);
    }
    static std::size_t Hash(std::uint64_t key, std::size_t mask) {
        key ^= key >> 29;
        key *= 0xbf58476d1ce4e5b9ull;
        key ^= key >> 32;
        return static_cast<std::size_t>(key) & mask;
    }
    std::int32_t Find(std::uint64_t key) const {
        const std::size_t mask = _keys.size() - 1;
        for (std::size_t i = Hash(key, mask);; i = (i + 1) & mask) {
            if (_keys[i] == key) return _slots[i];
            if (_keys[i] == kEmpty) return -1;
        }
    }
    std::int32_t FindOrAdd(std::uint64_t key);
    void Grow();

    float _inverseCell;
    // Open addressing: key and cell index per slot; cells stay once made (the world is bounded).
    std::vector<std::uint64_t> _keys;
    std::vector<std::int32_t> _slots;
    std::vector<std::vector<std::uint32_t>> _cells;
    std::vector<std::uint32_t> _large;
};

}  // namespace strata
