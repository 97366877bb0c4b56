#pragma once
// Where everything of a world goes, in world units (y up, yaw in degrees about y, yaw 0 facing +z):
// the shaft at the origin, the house and lift head on the ground, one winding tunnel per layer
// with its stones, walls, floor, walking paths, chute and completion volume, the outer stones on
// their ledges, the box track and the helicopter's route, the visitor's loop and the camera limits.
#include "tools/worldgen/ContentInfo.h"
#include "tools/worldgen/WorldDescription.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace strata::worldgen {

using Vec3 = glm::dvec3;

struct Placed {
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees (x pitch, y yaw, z roll)
    Vec3 scale{1, 1, 1};
    Vec3 offset{0, 0, 0};  // where the visible mesh sits inside the object, when not at its origin
    int seed = 0;          // mesh variant ("rock:<seed>", "piece:<seed>"), one of the world's RockShapes
    int model = 0;         // stone model index, for stones; 1 for a wall rock grown as a crystal
};

// The few rock shapes a world is built from, per kind: every stone, wall rock and crystal picks
// one of its kind's meshes and is turned and stretched its own way, so the renderer draws each
// shape in one instanced batch and keeps only these meshes, and the mine still does not repeat.
struct RockShapes {
    static constexpr int StoneCount = 16;    // intact stones and the outer stones ("rock:")
    static constexpr int WallCount = 32;     // wall and kerb rocks ("rock:")
    static constexpr int CrystalCount = 16;  // wall rocks grown as crystals ("piece:")
    std::vector<int> stones, walls, crystals;
    // Distinct seeds drawn from the world's own source, so each world has shapes of its own.
    static RockShapes Draw(std::uint64_t worldSeed);
};

struct LayerLayout {
    int index = 0;
    double floorY = 0;
    double direction = 0;
    Vec3 entrance, drop;
    std::vector<Vec3> commonPath;       // house -> down the shaft -> entrance
    std::vector<Vec3> comeToWorkPath;   // drop point -> entrance
    std::vector<Vec3> backToDropStone;  // [0] is the drop point, last is the entrance
    std::vector<Vec3> workingPath;      // the authored working points
    std::vector<Vec3> route;            // the miners' route: working points and their midpoints
    std::vector<double> routeDistance;  // walking distance from route[0] to each route point
    std::vector<double> routeYaw;       // heading of the tunnel at each route point
    std::vector<double> facing;         // where a miner working at each route point faces
    Vec3 chuteStart, chuteEnd;
    std::vector<Placed> stones;  // intact stones, in the order they break
    std::vector<Placed> walls;   // wall rocks
    std::vector<Placed> floor;   // floor slabs (box meshes, scale = size)
    Placed trigger;              // completion volume (scale = size)
    Placed lamp;                 // marks the layer being staffed
    Placed sign;                 // signboard shown once the layer is opened
    double commonLength() const;
    double entranceToRoute() const;
    double dropToEntrance() const;
};

struct OuterStoneLayout {
    Placed stone;
    Placed ledge;
    bool gem = false;
    int gems = 1;
};

struct MineLayout {
    double surfaceY = 0;
    double shaftHalf = 1.1;        // lift frame half width
    double bottomY = 0;            // lowest point of the shaft frame
    double radius = 0;             // farthest reach of any layer from the shaft's axis
    double groundExtent = 8.0;     // half width of the ground slab
    double groundThickness = 1.0;  // a thin crust, so the first layer shows under its cut edges
    std::vector<Placed> ground;    // the pieces of ground left standing (box meshes, scale = size)
    Placed spawn;                  // the house door, facing the shaft
    Placed house;
    Placed walkway;  // the boards from the house door to the lift's cage
    std::vector<LayerLayout> layers;
    std::vector<OuterStoneLayout> outerStones;
    Vec3 trackStart, trackEnd, boxRest;  // box track ends; box on its carrier (local to the carrier)
    Vec3 heliSpawn, heliPick, heliEnd;
    Vec3 vipSpawn;
    std::vector<Vec3> vipPoints;
    Vec3 rotatePoint;
    double cameraTop = 0, cameraBottom = 0;
    std::vector<Placed> upperBuildings;
    RockShapes shapes;

    // Faults (a layout the miners could not complete) go to `errors`.
    static MineLayout Build(const WorldDescription& d, const ContentInfo& content, std::vector<std::string>& errors);
};

// Geometry helpers shared by the layout and the writer.
Vec3 Heading(double yawDegrees);                 // unit vector on the ground
double YawOf(const Vec3& from, const Vec3& to);  // degrees
double PitchDownOf(const Vec3& from, const Vec3& to);
double Round3(double x);

}  // namespace strata::worldgen
