#pragma once
// Groups the frame's mesh draws into instanced batches: one batch per mesh and texture (and per
// pass), with every instance's matrix, colour, glow and texture transform packed for the GPU.
#include "render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace strata {

struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};           // rgb glow, a = gloss
    glm::vec4 uvTransform{1, 1, 0, 0};  // scale xy, offset zw
    glm::vec4 flags{0.0f};              // x: unlit
};

struct DrawBatch {
    std::string_view mesh;
    std::string_view texture;
    bool transparent = false;
    bool castShadow = true;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    // The names as the batcher numbers them: the same name, the same number, for as long as
    // its generation() stays the same.
    std::uint32_t meshId = 0;
    std::uint32_t textureId = 0;
};

class InstanceBatcher {
public:
    // Opaque batches first (sorted by mesh and texture), then transparent ones far to near.
    void Build(const std::vector<MeshDraw>& draws, glm::vec3 cameraPosition);
    const std::vector<InstanceData>& Instances() const { return _instances; }
    const std::vector<DrawBatch>& Batches() const { return _batches; }
    // Changes when the numbering of names starts over, so caches by number must be dropped.
    std::uint32_t generation() const { return _generation; }

private:
    // Names as small numbers, kept from frame to frame, so sorting compares integers. A name seen
    // for the first time gets the next number: new meshes join the end of the list, and the batches
    // before them keep their places (and their instance pointers) from the last frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::uint32_t Intern(std::string_view name);

    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> _ids;
    std::uint32_t _generation = 0;
    std::vector<std::uint64_t> _keys;
    std::vector<std::uint32_t> _order;
    std::vector<float> _distance;
    std::vector<InstanceData> _instances;
    std::vector<DrawBatch> _batches;
};

}  // namespace strata
