#include "render/InstanceBatcher.h"

#include <algorithm>

namespace strata {

void InstanceBatcher::Build(const std::vector<MeshDraw>& draws, glm::vec3 cameraPosition)
{
    _order.resize(draws.size());
    _distance.resize(draws.size());
    for (std::uint32_t i = 0; i < draws.size(); ++i) {
        _order[i] = i;
        const glm::vec3 d = glm::vec3(draws[i].model[3]) - cameraPosition;
        _distance[i] = glm::dot(d, d);
    }
    auto transparent = [&](std::uint32_t i) { return draws[i].material.color.a < 0.999f; };
    // Transparent groups need the farthest first; inside a group the order matters little at this
    // scale, and keeping the group whole keeps it one draw call.
    std::vector<float> groupFar;
    std::stable_sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const bool ta = transparent(a), tb = transparent(b);
        if (ta != tb)
            return !ta;
        const MeshDraw& da = draws[a];
        const MeshDraw& db = draws[b];
        if (da.mesh != db.mesh)
            return da.mesh < db.mesh;
        if (da.material.texture != db.material.texture)
            return da.material.texture < db.material.texture;
        return da.castShadow > db.castShadow;
    });

    _instances.clear();
    _batches.clear();
    for (std::uint32_t i : _order) {
        const MeshDraw& d = draws[i];
        const bool t = transparent(i);
        if (_batches.empty() || _batches.back().mesh != d.mesh || _batches.back().texture != d.material.texture ||
            _batches.back().transparent != t || _batches.back().castShadow != d.castShadow) {
            DrawBatch b;
            b.mesh = d.mesh;
            b.texture = d.material.texture;
            b.transparent = t;
            b.castShadow = d.castShadow;
            b.firstInstance = static_cast<std::uint32_t>(_instances.size());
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
        std::find_if(_batches.begin(), _batches.end(), [](const DrawBatch& b) { return b.transparent; }) - _batches.begin());
    std::vector<std::size_t> tail;
    for (std::size_t i = firstTransparent; i < _batches.size(); ++i)
        tail.push_back(i);
    std::stable_sort(tail.begin(), tail.end(), [&](std::size_t a, std::size_t b) { return groupFar[a] > groupFar[b]; });
    std::vector<DrawBatch> sorted(_batches.begin(), _batches.begin() + static_cast<std::ptrdiff_t>(firstTransparent));
    for (std::size_t i : tail)
        sorted.push_back(_batches[i]);
    _batches = std::move(sorted);
}

} // namespace strata
