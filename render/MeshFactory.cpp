/*
 * Builds the game's basic meshes and seeded stones as flat-shaded triangles. Shapes are worked out
 * as corner points and handed to MeshData, which derives normals from the winding, so corners must
 * run counter-clockwise seen from outside. The sphere and the stones start from the same
 * subdivided icosahedron, whose shared positions are moved first and split into separate faces
 * last. Bounds are computed after the final vertex change, and no state is kept between calls.
 */
#include "render/MeshFactory.h"

#include "render/Rng.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace strata {
namespace {

constexpr float Pi = 3.14159265358979f;

// Centres the mesh and divides by its largest side, so proportions stay and the longest side
// becomes 1. A uniform scale leaves the normals valid; the texture coordinates stay as projected
// before it.
void FitUnitCube(MeshData& mesh) {
    mesh.ComputeBounds();
    const glm::vec3 extent = mesh.boundsMax - mesh.boundsMin;
    const float largest = std::max({extent.x, extent.y, extent.z});
    // An empty mesh has zero bounds, and dividing by them would spoil the positions.
    if (largest <= 0.0f) return;
    const glm::vec3 centre = (mesh.boundsMax + mesh.boundsMin) * 0.5f;
    for (MeshVertex& v : mesh.vertices) v.position = (v.position - centre) / largest;
    mesh.ComputeBounds();
}

// Positions along one axis of a rounded box face: flat middle, bevel steps near both ends.
std::vector<float> BevelSteps(float bevel, int segments) {
    std::vector<float> steps;
    for (int k = 0; k <= segments; ++k) {
        // Equal angles rather than equal distances, so the bevel's arc is divided evenly. With
        // bevel 0.1 and 2 segments the steps are -0.5, -0.471 and -0.4, then mirrored to 0.4,
        // 0.471 and 0.5.
        const float a = (Pi * 0.5f) * static_cast<float>(k) / static_cast<float>(segments);
        steps.push_back(-0.5f + bevel - bevel * std::cos(a));
    }
    // Taken before the mirrored half is appended, because the vector grows inside the loop.
    const std::size_t half = steps.size();
    for (std::size_t k = half; k-- > 0;) steps.push_back(-steps[k]);
    // Bevel 0 puts every step of a half on the same end, and bevel 0.5 makes both halves meet at
    // 0; the repeats would give quads without area.
    steps.erase(std::unique(steps.begin(), steps.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
                steps.end());
    return steps;
}

}  // namespace

MeshData MeshFactory::Box() {
    MeshData m;
    const float h = 0.5f;
    m.AddQuad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
    m.AddQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
    m.AddQuad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
    m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
    m.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
    m.AddQuad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
    m.ComputeBounds();
    return m;
}

MeshData MeshFactory::RoundedBox(float bevel, int segments) {
    bevel = std::clamp(bevel, 0.0f, 0.5f);
    segments = std::max(segments, 1);
    const std::vector<float> steps = BevelSteps(bevel, segments);
    const float inner = 0.5f - bevel;
    // Finds the nearest point of an inner box and goes out from it by the bevel radius. With bevel
    // 0.1 the corner (0.5, 0.5, 0.5) has its core at 0.4 on each axis and lands at about 0.458,
    // while the middle of a face stays where it was. Bevel 0 leaves no offset to normalise, so the
    // point is returned as it is.
    auto round = [&](glm::vec3 p) {
        const glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
        const glm::vec3 d = p - core;
        const float len = glm::length(d);
        return len > 1e-7f ? core + d / len * bevel : p;
    };

    MeshData m;
    // Each face is a grid on the cube's surface, pushed out onto the rounded shape; neighbouring faces
    // use the same steps, so their borders meet exactly.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            // Taking the axes in cyclic order makes u cross v point along +axis, which the winding
            // below relies on.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
                for (std::size_t j = 0; j + 1 < steps.size(); ++j) {
                    auto corner = [&](std::size_t a, std::size_t b) {
                        glm::vec3 p(0.0f);
                        p[axis] = 0.5f * sign;
                        p[u] = steps[a];
                        p[v] = steps[b];
                        return round(p);
                    };
                    const glm::vec3 p00 = corner(i, j), p10 = corner(i + 1, j), p11 = corner(i + 1, j + 1),
                                    p01 = corner(i, j + 1);
                    // On the negative side the same corner order would face inwards, so it is
                    // reversed.
                    if (sign > 0) m.AddQuad(p00, p10, p11, p01);
                    else m.AddQuad(p00, p01, p11, p10);
                }
            }
        }
    }
    m.ComputeBounds();
    return m;
}

// Gives points on the unit sphere with shared indices. Each level splits a triangle into four, so
// the 20 faces become 80, then 320.
MeshFactory::Shape MeshFactory::IcoShape(int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    Shape s;
    s.positions = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    s.faces = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4,  11, 10, 2,  10, 7, 6, 7, 1, 8,
               3, 9,  4, 3, 4, 2, 3, 2, 6, 3, 6, 8,  3, 8,  9,  4, 9, 5, 2, 4,  11, 6,  2,  10, 8,  6, 7, 9, 8, 1};
    for (glm::vec3& p : s.positions) p = glm::normalize(p);
    for (int level = 0; level < subdivisions; ++level) {
        // Two faces share each edge, so its midpoint is stored under the sorted index pair and
        // used by both. Separate copies would tear the surface once the stones jitter their
        // vertices. One level adds 30 midpoints to the 12 corners, 42 in all.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middle;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            const auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end()) return it->second;
            s.positions.push_back(glm::normalize(s.positions[a] + s.positions[b]));
            const auto index = static_cast<std::uint32_t>(s.positions.size() - 1);
            middle.emplace(key, index);
            return index;
        };
        std::vector<std::uint32_t> next;
        for (std::size_t i = 0; i < s.faces.size(); i += 3) {
            const std::uint32_t a = s.faces[i], b = s.faces[i + 1], c = s.faces[i + 2];
            const std::uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // Three corner triangles and the middle one, all wound like their parent.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        s.faces = std::move(next);
    }
    return s;
}

MeshData MeshFactory::IcoSphere(int subdivisions) {
    // The face count grows fourfold per level; the cap of 4 stops it at 5120 triangles.
    Shape s = IcoShape(std::clamp(subdivisions, 0, 4));
    for (glm::vec3& p : s.positions) p *= 0.5f;
    MeshData m;
    m.AddIndexedFaces(s.positions, s.faces);
    m.ComputeBounds();
    return m;
}

// Radius 0.5 and height 2, from y -1 to 1, with both ends closed.
MeshData MeshFactory::Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    const glm::vec3 top(0, 1, 0), bottom(0, -1, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        // The minus on z makes growing angles run counter-clockwise seen from above, so the top
        // cap takes r0 then r1 and the bottom cap the reverse.
        const glm::vec3 r0(0.5f * std::cos(a0), 0, -0.5f * std::sin(a0)),
            r1(0.5f * std::cos(a1), 0, -0.5f * std::sin(a1));
        m.AddQuad(r0 + bottom, r1 + bottom, r1 + top, r0 + top);
        m.AddTriangle(top, r0 + top, r1 + top);
        m.AddTriangle(bottom, r1 + bottom, r0 + bottom);
    }
    m.ComputeBounds();
    return m;
}

MeshData MeshFactory::Capsule(int segments, int ringsPerCap) {
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    // Rings from the top pole to the bottom pole; the two caps sit 0.5 above and below the centre.
    std::vector<std::vector<glm::vec3>> rings;
    // Starts at 1 because ring 0 would shrink to the pole, which is a single point added below.
    // The last ring is the cap's full-width rim at y 0.5.
    for (int r = 1; r <= ringsPerCap; ++r) {
        const float polar = (Pi * 0.5f) * static_cast<float>(r) / static_cast<float>(ringsPerCap);
        std::vector<glm::vec3> ring;
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
            ring.emplace_back(0.5f * std::sin(polar) * std::cos(a), 0.5f + 0.5f * std::cos(polar),
                              -0.5f * std::sin(polar) * std::sin(a));
        }
        rings.push_back(ring);
    }
    // Mirrors the top rings in reverse order, so the list runs steadily downwards. With 2 rings
    // per cap the heights are 0.854, 0.5, -0.5 and -0.854, and the quads between the two rims form
    // the straight side.
    for (int r = ringsPerCap; r >= 1; --r) {
        std::vector<glm::vec3> ring = rings[static_cast<std::size_t>(r - 1)];
        for (glm::vec3& p : ring) p.y = -p.y;
        rings.push_back(ring);
    }
    MeshData m;
    const glm::vec3 topPole(0, 1, 0), bottomPole(0, -1, 0);
    const auto n = static_cast<std::size_t>(segments);
    for (std::size_t i = 0; i < n; ++i) {
        // Wraps to the first point, so the seam closes on exactly the same positions.
        const std::size_t j = (i + 1) % n;
        m.AddTriangle(topPole, rings.front()[i], rings.front()[j]);
        m.AddTriangle(bottomPole, rings.back()[j], rings.back()[i]);
        for (std::size_t r = 0; r + 1 < rings.size(); ++r)
            m.AddQuad(rings[r][i], rings[r + 1][i], rings[r + 1][j], rings[r][j]);
    }
    m.ComputeBounds();
    return m;
}

// Height 1 with the apex at y 0.5, and a base of radius 0.5 that is wound to face down.
MeshData MeshFactory::Cone(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    const glm::vec3 apex(0, 0.5f, 0), centre(0, -0.5f, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 r0(0.5f * std::cos(a0), -0.5f, -0.5f * std::sin(a0)),
            r1(0.5f * std::cos(a1), -0.5f, -0.5f * std::sin(a1));
        m.AddTriangle(apex, r0, r1);
        m.AddTriangle(centre, r1, r0);
    }
    m.ComputeBounds();
    return m;
}

// A unit square facing +y; there is no underside.
MeshData MeshFactory::Plane() {
    MeshData m;
    m.AddQuad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
    m.ComputeBounds();
    return m;
}

// Like Plane but upright, facing +z.
MeshData MeshFactory::Quad() {
    MeshData m;
    m.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    m.ComputeBounds();
    return m;
}

// A flat fan of radius 0.5 facing +y, without a back.
MeshData MeshFactory::Disc(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        m.AddTriangle({0, 0, 0}, {0.5f * std::cos(a0), 0, -0.5f * std::sin(a0)},
                      {0.5f * std::cos(a1), 0, -0.5f * std::sin(a1)});
    }
    m.ComputeBounds();
    return m;
}

MeshData MeshFactory::Chiselled(std::uint32_t seed, int minCuts, int maxCuts, float cutLow, float cutHigh, float jitter,
                                glm::vec3 stretchLow, glm::vec3 stretchHigh) {
    // The steps below draw from this one generator in sequence, so adding or reordering draws
    // changes the stones that existing seeds give.
    Rng rng(seed);
    Shape s = IcoShape(1);
    const glm::vec3 stretch(rng.Range(stretchLow.x, stretchHigh.x), rng.Range(stretchLow.y, stretchHigh.y),
                            rng.Range(stretchLow.z, stretchHigh.z));
    // Moves the shared positions, so neighbouring faces stay joined. With jitter 0.14 a vertex
    // lies 0.43 to 0.57 from the centre before the stretch.
    for (glm::vec3& p : s.positions) p = p * (1.0f + rng.Range(-jitter, jitter)) * stretch * 0.5f;
    // Flatten the underside so stones sit on their ledges, then chisel big facets: every vertex beyond a
    // cutting plane is pressed onto it, which keeps the surface closed.
    std::vector<std::pair<glm::vec3, float>> cuts{{glm::vec3(0, -1, 0), 0.5f * stretch.y * rng.Range(0.55f, 0.75f)}};
    const int count = rng.Int(minCuts, maxCuts);
    for (int i = 0; i < count; ++i) {
        // An even height and an even angle spread the directions evenly over the sphere. Heights
        // stop at -0.8, so no random cut points straight down like the underside's.
        const float z = rng.Range(-0.8f, 1.0f), a = rng.Range(0.0f, 2 * Pi);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        cuts.emplace_back(glm::vec3(r * std::cos(a), z, r * std::sin(a)), rng.Range(cutLow, cutHigh) * 0.5f);
    }
    for (glm::vec3& p : s.positions) {
        for (const auto& [normal, distance] : cuts) {
            // How far the vertex lies beyond the plane: at 0.5 along the normal with the plane at
            // 0.4, it moves back by 0.1. The cuts act one after another on the moved point, so
            // their order affects the result.
            const float over = glm::dot(p, normal) - distance;
            if (over > 0.0f) p -= normal * over;
        }
    }
    MeshData m;
    m.AddIndexedFaces(s.positions, s.faces);
    // Cutting shrinks the stone by a varying amount; this brings its longest side back to 1.
    FitUnitCube(m);
    return m;
}

MeshData MeshFactory::Rock(std::uint32_t seed) {
    // The unsigned product wraps, and its odd factor keeps different seeds different. These cuts
    // lie 0.31 to 0.425 from the centre, so they mostly trim the outside.
    return Chiselled(seed * 2654435761u + 17u, 4, 7, 0.62f, 0.85f, 0.14f, {0.85f, 0.7f, 0.8f}, {1.15f, 0.95f, 1.15f});
}

MeshData MeshFactory::Piece(std::uint32_t seed) {
    // Asks for more cuts than Rock and sets them deeper, 0.175 to 0.3 from the centre, with more
    // jitter, for a more angular shape. Its own seed constants keep a piece from repeating the
    // draws of the rock with the same number.
    return Chiselled(seed * 2246822519u + 91u, 6, 9, 0.35f, 0.6f, 0.2f, {0.7f, 0.6f, 0.7f}, {1.2f, 1.0f, 1.2f});
}

}  // namespace strata
