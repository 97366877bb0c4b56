#pragma once
// Whether a point of the world is hidden from the camera behind a solid mesh. The renderer draws
// world texts over the finished picture, so a sign deep in the mine would show through the ground;
// the scene view asks this first. Each mesh counts as the box its shape fills (every shape fills
// the unit cube, cylinders and capsules are twice as tall, planes and discs are flat), which is
// close enough for chunky low-poly shapes.
#include "render/RenderFrame.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace strata {

class SceneOcclusion {
public:
    // Solid meshes among the first `count` that the segment from `eye` to `point` passes through
    // before it gets within `margin` of the point.
    static bool Hidden(const std::vector<MeshDraw>& meshes, std::size_t count, glm::vec3 eye, glm::vec3 point,
                       float margin = 0.05f);
    // Whether the segment from `eye` to `point` passes through this mesh's box before it gets
    // within `margin` of the point (see-through or not).
    static bool Crosses(const MeshDraw& mesh, glm::vec3 eye, glm::vec3 point, float margin = 0.05f);
    // Half the size of a shape's box in its own units.
    static glm::vec3 HalfExtent(std::string_view mesh);
};

}  // namespace strata
