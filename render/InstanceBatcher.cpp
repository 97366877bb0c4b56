#include "render/InstanceBatcher.h"

#include <algorithm>

namespace strata {

std::uint32_t InstanceBatcher::Intern(std::string_view name) {
    if (auto it = _ids.find(name); it != _ids.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(_ids.size());
    _ids.emplace(std::string(name), id);
    return id;
}

void InstanceBatcher::Build(const std::vector<MeshDraw>& draws, glm::vec3 cameraPosition) {
    // Names come and go with the pieces of broken stones; past this many the numbering starts over.
    constexpr std::size_t kMostNames = 1u << 16;
    if (_ids.size() > kMostNames) {
        _ids.clear();
        ++_generation;
    }
    _order.resize(draws.size());
    _distance.resize(draws.size());
    _keys.resize(draws.size());
    auto transparent = [&](std::uint32_t i) { return draws[i].material.color.a < 0.999f; };
    for (std::uint32_t i = 0; i < draws.size(); ++i) {
        _order[i] = i;
        const glm::vec3 d = glm::vec3(draws[i].model[3]) - cameraPosition;
        _distance[i] = glm::dot(d, d);
        // Opaque before transparent, then by mesh, texture, and shadow casters first.
        const std::uint64_t mesh = Intern(draws[i].mesh), texture = Intern(draws[i].material.texture);
        _keys[i] =
            (transparent(i) ? 1ull << 63 : 0ull) | (mesh << 42) | (texture << 1) | (draws[i].castShadow ? 0ull : 1ull);
    }
    // Transparent groups need the farthest first; inside a group the order matters little at this
    // scale, and keeping the group whole keeps it one draw call.
    std::vector<float> groupFar;
    std::stable_sort(_order.begin(), _order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return _keys[a] < _keys[b]; });

    _instances.clear();
    _batches.clear();
    std::uint64_t batchKey = 0;
    for (std::uint32_t i : _order) {
        const MeshDraw& d = draws[i];
        const bool t = transparent(i);
        if (_batches.empty() || _keys[i] != batchKey) {
            batchKey = _keys[i];
            DrawBatch b;
            b.mesh = d.mesh;
            b.texture = d.material.texture;
            b.transparent = t;
            b.castShadow = d.castShadow;
            b.firstInstance = static_cast<std::uint32_t>(_instances.size());
            b.meshId = static_cast<std::uint32_t>((batchKey >> 42) & ((1u << 21) - 1));
            b.textureId = static_cast<std::uint32_t>((batchKey >> 1) & ((1ull << 41) - 1));
            _batches.push_back(b);
            groupFar.push_back(0.0f);
        }
        InstanceData inst;
        inst.model = d.model;
        inst.color = d.material.color;
        inst.emission = glm::vec4(d.material.emission, d.material.gloss);
        inst.uvTransform = glm::vec4(d.material.textureScale, d.material.textureOffset);
        inst.flags = glm::vec4(d.material.unlit ? 1.0f : 0.0f, 0, 0, 0);
        _instances.push_back(inst);
        _batches.back().instanceCount++;
        groupFar.back() = std::max(groupFar.back(), _distance[i]);
    }

    // Reorder only the transparent tail by distance; instance ranges travel with their batch.
    const auto firstTransparent = static_cast<std::size_t>(
        std::find_if(_batches.begin(), _batches.end(), [](const DrawBatch& b) { return b.transparent; }) -
        _batches.begin());
    std::vector<std::size_t> tail;
    for (std::size_t i = firstTransparent; i < _batches.size(); ++i) tail.push_back(i);
    std::stable_sort(tail.begin(), tail.end(), [&](std::size_t a, std::size_t b) { return groupFar[a] > groupFar[b]; });
    std::vector<DrawBatch> sorted(_batches.begin(), _batches.begin() + static_cast<std::ptrdiff_t>(firstTransparent));
    for (std::size_t i : tail) sorted.push_back(_batches[i]);
    _batches = std::move(sorted);
}

}  // namespace strata
