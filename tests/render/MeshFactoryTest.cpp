/*
 * Checks generated meshes by their geometry, not against stored vertex lists. Each named shape is
 * fetched from a library and tested for valid indices, unit normals that agree with the winding,
 * closedness and volume. The index check has to come first, because the later steps look vertices
 * up through those indices. Other tests cover seeded shapes, the library's caching and name rules,
 * and the limits of the rounded box.
 */
#include "render/MeshFactory.h"
#include "render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <tuple>

using namespace strata;

namespace {

// Welds positions so faces that meet share vertex ids; flat shading duplicates them otherwise.
std::vector<int> Weld(const MeshData& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const MeshVertex& v : mesh.vertices) {
        // Rounding to steps of 0.0001 absorbs float noise: 0.50001 and 0.49998 both become 5000
        // and so share an id.
        const auto key = std::make_tuple(std::lround(v.position.x * 1e4), std::lround(v.position.y * 1e4),
                                         std::lround(v.position.z * 1e4));
        // The map's size before insertion is the next free id; emplace leaves a known position
        // alone, so its first id is returned.
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

// Closed and consistently wound: every edge is used once in each direction.
bool Watertight(const MeshData& mesh) {
    const std::vector<int> id = Weld(mesh);
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const int a = id[mesh.indices[i]], b = id[mesh.indices[i + 1]], c = id[mesh.indices[i + 2]];
        // Triangles that collapse once welded have no area, and their edges would upset the
        // counts.
        if (a == b || b == c || c == a) continue;
        // Edges keep their direction: if one face runs 0 to 1, its neighbour across that edge must
        // run 1 to 0.
        for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, a}}) edges[{p, q}]++;
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
    }
    // A mesh with no usable triangle has no faulty edge either, so it needs this to be refused.
    return !edges.empty();
}

// Adds up the signed tetrahedra between the origin and each triangle. For a closed mesh the parts
// outside the solid cancel, wherever the origin lies, and counter-clockwise outward faces give a
// positive sum.
float SignedVolume(const MeshData& mesh) {
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

struct ShapeCase {
    const char* name;
    // Compared for equality with Watertight, so an open shape that turns out closed fails as well.
    bool closed;
    float volume;  // expected, 0 to skip
};
// Named in the test output, not dumped as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

}  // namespace

TEST_P(MeshShapes, WellFormedFlatShadedAndOutward) {
    MeshLibrary library;
    const ShapeCase& c = GetParam();
    const MeshData* mesh = library.Get(c.name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (std::uint32_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
    for (const MeshVertex& v : mesh->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    // Each face's normal agrees with its winding (flat shading: one normal per face).
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const MeshVertex& a = mesh->vertices[mesh->indices[i]];
        const glm::vec3 n = glm::cross(mesh->vertices[mesh->indices[i + 1]].position - a.position,
                                       mesh->vertices[mesh->indices[i + 2]].position - a.position);
        // The cross product of a sliver is too short to give a reliable direction, so such faces
        // are passed over.
        if (glm::length(n) > 1e-6f) {
            ASSERT_GT(glm::dot(glm::normalize(n), a.normal), 0.999f) << c.name << " face " << i / 3;
        }
    }
    EXPECT_EQ(Watertight(*mesh), c.closed) << c.name;
    if (c.closed) {
        EXPECT_GT(SignedVolume(*mesh), 0.0f) << c.name << " is wound inside out";
    }
    // The 20% leaves room for facets cutting inside a curved surface: the sphere's 0.5236 accepts
    // about 0.419 to 0.628.
    if (c.volume > 0) {
        EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * 0.2f) << c.name << " strays from the ideal solid";
    }
}

// The volumes are those of ideal solids: 0.5236 is a ball of diameter 1, and 1.309 is that ball
// plus a cylinder of diameter 1 and height 1.
INSTANTIATE_TEST_SUITE_P(AllShapes, MeshShapes,
                         ::testing::Values(ShapeCase{"box", true, 1.0f}, ShapeCase{"roundedbox", true, 0.0f},
                                           ShapeCase{"sphere", true, 0.5236f}, ShapeCase{"cylinder", true, 1.5708f},
                                           ShapeCase{"capsule", true, 1.309f}, ShapeCase{"cone", true, 0.2618f},
                                           ShapeCase{"plane", false, 0.0f}, ShapeCase{"quad", false, 0.0f},
                                           ShapeCase{"disc", false, 0.0f}, ShapeCase{"rock:0", true, 0.0f},
                                           ShapeCase{"rock:7", true, 0.0f}, ShapeCase{"rock:123456", true, 0.0f},
                                           ShapeCase{"piece:3", true, 0.0f}, ShapeCase{"piece:40", true, 0.0f}),
                         [](const auto& info) {
                             // Test names cannot hold a colon, so "rock:7" appears as "rock_7".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ':') ch = '_';
                             return n;
                         });

TEST(MeshLibraryTest, SeededShapesAreStableFitTheUnitCubeAndDiffer) {
    const MeshData a = MeshFactory::Rock(7), b = MeshFactory::Rock(7), c = MeshFactory::Rock(8);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) ASSERT_EQ(a.vertices[i].position, b.vertices[i].position);
    bool differs = false;
    for (std::size_t i = 0; i < a.vertices.size() && !differs; ++i)
        differs = a.vertices[i].position != c.vertices[i].position;
    EXPECT_TRUE(differs);
    // A longest side of 1 and a centre at the origin together keep every coordinate within half a
    // unit of zero.
    for (const MeshData& m : {a, c, MeshFactory::Piece(1)}) {
        const glm::vec3 extent = m.boundsMax - m.boundsMin;
        EXPECT_NEAR(std::max({extent.x, extent.y, extent.z}), 1.0f, 1e-4f);
        EXPECT_LE(glm::length((m.boundsMax + m.boundsMin) * 0.5f), 1e-4f);
    }
}

TEST(MeshLibraryTest, BuildsOnceAndRefusesBadNames) {
    MeshLibrary library;
    // These compare pointers, so a second request must return the very same mesh, not an equal
    // copy.
    EXPECT_EQ(library.Get("rock:7"), library.Get("rock:7"));
    EXPECT_NE(library.Get("rock:7"), library.Get("rock:8"));
    // Covers unknown words, wrong case, and seeds that are absent, not numeric, followed by
    // letters, signed or too large for 32 bits.
    for (const char* bad : {"", "blob", "rock:", "rock:x", "rock:7x", "piece:-1", "Box", "rock:99999999999"}) {
        EXPECT_EQ(library.Get(bad), nullptr) << bad;
        EXPECT_FALSE(MeshLibrary::IsValidName(bad)) << bad;
    }
    for (const std::string& name : MeshLibrary::BuiltInNames()) EXPECT_TRUE(MeshLibrary::IsValidName(name));
}

TEST(MeshFactoryTest, RoundedBoxKeepsItsFacesFlatAndItsCornersIn) {
    const MeshData m = MeshFactory::RoundedBox(0.2f, 3);
    EXPECT_NEAR(m.boundsMax.x, 0.5f, 1e-5f);
    EXPECT_NEAR(m.boundsMin.y, -0.5f, 1e-5f);
    // Taking absolute values folds all eight corners into one, whose rounding is centred at 0.5 -
    // 0.2 = 0.3. A vertex at (0.5, 0.3, 0.3) is exactly 0.2 away and passes; a sharp corner at
    // (0.5, 0.5, 0.5) is about 0.35 away and fails.
    for (const MeshVertex& v : m.vertices) EXPECT_LE(glm::length(glm::abs(v.position) - glm::vec3(0.3f)), 0.2f + 1e-4f);
}
