#pragma once
// The procedural shapes of the mine's low-poly look. Sizes follow one rule: a shape fills the unit
// cube centred on the origin (box 1, sphere diameter 1, cone diameter 1 and height 1), except the
// cylinder and the capsule, which are 1 wide and 2 tall; plane, quad and disc are 1 x 1.
#include "render/MeshData.h"

#include <cstdint>

namespace strata {

class MeshFactory {
public:
    static MeshData Box();
    // A box whose edges are bevelled by `bevel` (a fraction of the unit size) in `segments` steps.
    static MeshData RoundedBox(float bevel = 0.12f, int segments = 2);
    static MeshData IcoSphere(int subdivisions = 1);
    static MeshData Cylinder(int segments = 12);
    static MeshData Capsule(int segments = 10, int ringsPerCap = 3);
    static MeshData Cone(int segments = 12);
    // Facing +y, on the XZ plane.
    static MeshData Plane();
    // Facing +z, on the XY plane: signs and cards.
    static MeshData Quad();
    // Facing +y: blob shadows and coins.
    static MeshData Disc(int segments = 16);
    // An irregular chunky stone; the same seed always gives the same stone.
    static MeshData Rock(std::uint32_t seed);
    // An angular shard, one of the pieces a broken stone falls apart into.
    static MeshData Piece(std::uint32_t seed);

private:
    struct Shape {
        std::vector<glm::vec3> positions;
        std::vector<std::uint32_t> faces;
    };
    static Shape IcoShape(int subdivisions);
    static MeshData Chiselled(std::uint32_t seed, int minCuts, int maxCuts, float cutLow, float cutHigh, float jitter,
                              glm::vec3 stretchLow, glm::vec3 stretchHigh);
};

}  // namespace strata
