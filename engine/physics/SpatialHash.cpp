/*
 * Files ids under the grid cells their box touches. RangeOf turns a box into a cell range, and
 * Insert and Remove walk such a range, so Remove needs the one the id was inserted with. A hash
 * table with linear probing maps a cell's key to an index in _cells; ranges marked large skip the
 * cells and share the list _large.
 */
#include "engine/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace strata {

namespace {
std::int32_t CellOf(float v, float inverse) {
    // Floor, unlike truncation, puts -0.5 in cell -1 at cell size 1. The clamp below keeps far and
    // infinite values within what the cast can hold.
    float c = std::floor(v * inverse);
    if (std::isnan(c)) return 0;
    return static_cast<std::int32_t>(std::clamp(c, -1048575.0f, 1048575.0f));
}
}  // namespace

SpatialHash::SpatialHash(float cellSize) : _inverseCell(1.0f / cellSize) {
    _keys.assign(256, kEmpty);
    _slots.assign(256, -1);
}

CellRange SpatialHash::RangeOf(const Aabb& b) const {
    CellRange r;
    long long count = 1;
    for (int i = 0; i < 3; ++i) {
        r.min[i] = CellOf(b.min[i], _inverseCell);
        r.max[i] = CellOf(b.max[i], _inverseCell);
        // The clamp in CellOf allows at most 2097151 cells per axis, so the product of three still
        // fits in 64 bits.
        count *= static_cast<long long>(r.max[i]) - r.min[i] + 1;
    }
    r.large = count > kMaxCellsPerEntry || count <= 0;
    return r;
}

std::int32_t SpatialHash::FindOrAdd(std::uint64_t key) {
    // Keeping the table at most half full means a probe always ends at a match or an empty key;
    // 256 keys become 512 once 128 cells exist.
    if ((_cells.size() + 1) * 2 > _keys.size()) Grow();
    std::size_t mask = _keys.size() - 1;
    for (std::size_t i = Hash(key, mask);; i = (i + 1) & mask) {
        if (_keys[i] == key) return _slots[i];
        if (_keys[i] == kEmpty) {
            _keys[i] = key;
            _slots[i] = static_cast<std::int32_t>(_cells.size());
            _cells.emplace_back();
            return _slots[i];
        }
    }
}

void SpatialHash::Grow() {
    std::vector<std::uint64_t> keys(_keys.size() * 2, kEmpty);
    std::vector<std::int32_t> slots(keys.size(), -1);
    std::size_t mask = keys.size() - 1;
    for (std::size_t j = 0; j < _keys.size(); ++j) {
        if (_keys[j] == kEmpty) continue;
        // The wider mask changes where keys belong, so each is placed afresh; the lists in _cells
        // stay where they are.
        std::size_t i = Hash(_keys[j], mask);
        while (keys[i] != kEmpty) i = (i + 1) & mask;
        keys[i] = _keys[j];
        slots[i] = _slots[j];
    }
    _keys.swap(keys);
    _slots.swap(slots);
}

void SpatialHash::Insert(std::uint32_t id, const CellRange& r) {
    if (r.large) {
        _large.push_back(id);
        return;
    }
    for (std::int32_t x = r.min[0]; x <= r.max[0]; ++x)
        for (std::int32_t y = r.min[1]; y <= r.max[1]; ++y)
            for (std::int32_t z = r.min[2]; z <= r.max[2]; ++z)
                _cells[static_cast<std::size_t>(FindOrAdd(Key(x, y, z)))].push_back(id);
}

void SpatialHash::Remove(std::uint32_t id, const CellRange& r) {
    auto drop = [id](std::vector<std::uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        // An id that is not in the list is passed over. Otherwise the last entry fills its gap, so
        // the order of ids is not kept.
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (r.large) {
        drop(_large);
        return;
    }
    for (std::int32_t x = r.min[0]; x <= r.max[0]; ++x)
        for (std::int32_t y = r.min[1]; y <= r.max[1]; ++y)
            for (std::int32_t z = r.min[2]; z <= r.max[2]; ++z) {
                std::int32_t cell = Find(Key(x, y, z));
                // An emptied cell keeps its key and list, which leaves probe chains unbroken and
                // the other indices valid.
                if (cell >= 0) drop(_cells[static_cast<std::size_t>(cell)]);
            }
}

void SpatialHash::Clear() {
    std::fill(_keys.begin(), _keys.end(), kEmpty);
    std::fill(_slots.begin(), _slots.end(), -1);
    _cells.clear();
    _large.clear();
}

}  // namespace strata
