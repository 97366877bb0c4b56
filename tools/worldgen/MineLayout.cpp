#include "tools/worldgen/MineLayout.h"

#include "tools/worldgen/Rng.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace strata::worldgen {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double EntranceRadius = 2.0;  // where a layer's floor meets the shaft
constexpr double CorridorLength = 0.9;  // entrance to the first working point
constexpr double StraightRun = 0.6;     // before the tunnel starts to wind
constexpr double TurnRadius = 1.6;      // tightest bend of a tunnel
constexpr double FloorThickness = 1.4;
constexpr double DropAngle = 32;  // the drop point sits this far round from the entrance

double Wrap180(double a) {
    a = std::fmod(a + 180.0, 360.0);
    if (a < 0) a += 360.0;
    return a - 180.0;
}

Vec3 Right(double yaw) { return {std::cos(yaw * Pi / 180), 0, -std::sin(yaw * Pi / 180)}; }

struct Sample {
    double s;
    Vec3 p;
    double yaw;
};

// The tunnel's centre line, walked like a turtle: out from the shaft, then bending round it and
// drifting outward by `pitch` per turn, never tighter than TurnRadius.
std::vector<Sample> Centreline(Vec3 start, double direction, int curl, double pitch, double length) {
    std::vector<Sample> out;
    const double ds = 0.01;
    Vec3 p = start;
    double yaw = direction;
    double maxTurn = ds / TurnRadius * 180 / Pi;
    for (double s = 0; s <= length + ds; s += ds) {
        out.push_back({s, p, yaw});
        if (s > StraightRun) {
            double r = std::hypot(p.x, p.z);
            double around = std::atan2(p.x, p.z) * 180 / Pi;
            double outward = std::atan(pitch / (2 * Pi * std::max(r, 0.5))) * 180 / Pi;
            double want = around + curl * (90 - outward);
            yaw += std::clamp(Wrap180(want - yaw), -maxTurn, maxTurn);
        }
        p += Heading(yaw) * ds;
    }
    return out;
}

Sample At(const std::vector<Sample>& line, double s) {
    if (s <= 0) return line.front();
    std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(s / 0.01), line.size() - 2);
    const Sample& a = line[i];
    const Sample& b = line[i + 1];
    double t = std::clamp((s - a.s) / (b.s - a.s), 0.0, 1.0);
    return {s, a.p + (b.p - a.p) * t, a.yaw + Wrap180(b.yaw - a.yaw) * t};
}

Placed Box(Vec3 centre, double yaw, Vec3 size) {
    Placed b;
    b.position = centre;
    b.rotation = {0, yaw, 0};
    b.scale = size;
    return b;
}

// The axe's collider centre for a miner standing at `at` and facing `yaw`.
Vec3 AxePoint(const ContentInfo& c, Vec3 at, double yaw) { return at + RotateEuler(c.axeCentre, {0, yaw, 0}); }

// One shape of a pool, from a single draw of `rng` whatever the pool's size, so the other draws
// of the same source (and with them every position, turn and size) do not depend on the pools.
int Pick(Rng& rng, const std::vector<int>& pool) {
    return pool[static_cast<std::size_t>(rng.Int(0, 1 << 30)) % pool.size()];
}

std::vector<int> DistinctSeeds(Rng& rng, int count) {
    std::vector<int> seeds;
    while (static_cast<int>(seeds.size()) < count) {
        int seed = rng.Int(1, 1000);
        if (std::find(seeds.begin(), seeds.end(), seed) == seeds.end()) seeds.push_back(seed);
    }
    return seeds;
}

LayerLayout BuildLayer(const WorldDescription& d, const ContentInfo& content, int i, const MineLayout& mine, Rng rng,
                       std::vector<std::string>& errors) {
    const LayerDesc& desc = d.layers[i];
    LayerLayout l;
    l.index = i;
    l.direction = desc.direction;
    l.floorY = d.surfaceY - (desc.depth ? *desc.depth : d.layerTop + i * d.layerSpacing);
    const Vec3 up{0, l.floorY, 0};
    l.entrance = up + Heading(desc.direction) * EntranceRadius;
    l.drop = up + Heading(desc.direction - desc.curl * DropAngle) * (EntranceRadius + 0.3);

    const int n = desc.points;
    const double p = d.pointSpacing;
    const double routeLength = (n - 1) * p;
    Vec3 first = up + Heading(desc.direction) * (EntranceRadius + CorridorLength);
    auto line = Centreline(first, desc.direction, desc.curl, d.pitch, routeLength + 3.0);
    for (int k = 0; k < n; ++k) l.workingPath.push_back(At(line, k * p).p);
    // The route the miners walk: each working point and the midpoint to the next.
    for (int k = 0; k < n; ++k) {
        l.route.push_back(l.workingPath[k]);
        l.routeYaw.push_back(At(line, k * p).yaw);
        if (k + 1 < n) {
            l.route.push_back((l.workingPath[k] + l.workingPath[k + 1]) * 0.5);
            l.routeYaw.push_back(At(line, (k + 0.5) * p).yaw);
        }
    }
    double walked = 0;
    for (std::size_t k = 0; k < l.route.size(); ++k) {
        if (k > 0) walked += glm::distance(l.route[k - 1], l.route[k]);
        l.routeDistance.push_back(walked);
    }
    // A miner at work faces the next route point; at the last one it keeps facing the way it came.
    for (std::size_t k = 0; k + 1 < l.route.size(); ++k) l.facing.push_back(YawOf(l.route[k], l.route[k + 1]));
    l.facing.push_back(l.route.size() > 1 ? l.facing.back() : desc.direction);

    l.commonPath = {mine.spawn.position, {0, d.surfaceY, 0}, up, l.entrance};
    l.comeToWorkPath = {l.drop, l.entrance};
    l.backToDropStone = {l.drop, l.entrance};

    Vec3 dropInward = Heading(desc.direction - desc.curl * DropAngle);
    l.chuteStart = {l.drop.x - dropInward.x * 0.35, l.floorY + 0.7, l.drop.z - dropInward.z * 0.35};
    l.chuteEnd = up + dropInward * 1.0 + Vec3{0, -0.9, 0};

    // Intact stones: one every three route points, starting two in, so each pair the layer breaks
    // open lies just ahead of where its miners are working.
    const int count = static_cast<int>(l.route.size());
    int stones = desc.stones > 0 ? desc.stones : (count - 3) / 3 + 1;
    const auto& mix = desc.mix.empty() ? d.stoneMix : desc.mix;
    std::vector<double> weights = mix.empty() ? std::vector<double>(d.stoneModels.size(), 1.0) : mix;
    Rng stoneRng = rng.Fork(1);
    for (int j = 0; j < stones; ++j) {
        int k = std::min(3 * j + 2, count - 1);
        Placed s;
        s.model = stoneRng.Weighted(weights);
        // The breakable model appears at the stone's place, its base on the floor; the intact
        // rock covers the same space.
        const ModelBounds& b = content.models.at(d.stoneModels[s.model]);
        s.position = l.route[k];
        s.rotation = {0, stoneRng.Range(0, 360), 0};
        s.offset = {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, (b.min.z + b.max.z) / 2};
        s.scale = (b.max - b.min) * 1.1;
        s.seed = Pick(stoneRng, mine.shapes.stones);
        l.stones.push_back(s);
    }

    // Wall rocks along both sides, and a few closing the deep end.
    Rng wallRng = rng.Fork(2);
    const double half = d.tunnelWidth / 2 + 0.35;
    for (double s = 0.2; s <= routeLength + 0.6; s += 1.0) {
        Sample at = At(line, s);
        for (int side : {-1, 1}) {
            Placed w;
            // Low walls, so the miners and the stones they dig stay in view.
            double sx = wallRng.Range(0.7, 1.05), sy = wallRng.Range(0.55, 1.0), sz = wallRng.Range(0.7, 1.05);
            w.position = at.p + Right(at.yaw) * (side * (half + wallRng.Range(-0.1, 0.1)));
            // The wall on the outside of the bend is the one between the camera and the tunnel
            // wherever the camera looks from: a low kerb, so the floor and the miners show.
            const bool outer = glm::dot(Right(at.yaw) * double(side), Vec3{at.p.x, 0, at.p.z}) > 0;
            if (outer) sy *= 0.45;
            w.position.y = l.floorY + sy / 2 - 0.1;
            w.rotation = {wallRng.Range(-8, 8), wallRng.Range(0, 360), wallRng.Range(-8, 8)};
            w.scale = {sx, sy, sz};
            // One draw for the shape, from whichever pool the rock turns out to belong to.
            const int shape = wallRng.Int(0, 1 << 30);
            w.seed = mine.shapes.walls[static_cast<std::size_t>(shape) % mine.shapes.walls.size()];
            if (wallRng.Unit() < d.crystals) {
                // A tall thin shard leaning out of the wall.
                w.model = 1;
                w.seed = mine.shapes.crystals[static_cast<std::size_t>(shape) % mine.shapes.crystals.size()];
                w.scale = {0.35, wallRng.Range(0.8, 1.3) * (outer ? 0.6 : 1.0), 0.35};
                w.position.y = l.floorY + w.scale.y * 0.4;
                w.rotation.x = side * wallRng.Range(10, 25);
            }
            l.walls.push_back(w);
        }
    }
    Sample end = At(line, routeLength + 1.1);
    for (double lateral : {-0.75, 0.0, 0.75}) {
        Placed w;
        double sy = wallRng.Range(1.2, 1.7);
        w.position = end.p + Right(end.yaw) * lateral;
        w.position.y = l.floorY + sy / 2 - 0.1;
        w.rotation = {0, wallRng.Range(0, 360), 0};
        w.scale = {wallRng.Range(1.0, 1.3), sy, wallRng.Range(1.0, 1.3)};
        w.seed = Pick(wallRng, mine.shapes.walls);
        l.walls.push_back(w);
    }

    // Floor slabs: the layer's band of rock as seen from the side.
    const double floorWidth = d.tunnelWidth + 1.6;
    for (double s = 0; s < routeLength + 1.6; s += p) {
        Sample a = At(line, s + p / 2);
        l.floor.push_back(Box(a.p + Vec3{0, -FloorThickness / 2, 0}, a.yaw, {floorWidth, FloorThickness, p + 0.3}));
    }
    Vec3 corridor = (l.entrance + first) * 0.5;
    l.floor.push_back(Box(corridor + Vec3{0, -FloorThickness / 2, 0}, desc.direction,
                          {floorWidth, FloorThickness, CorridorLength + 0.4}));
    l.floor.push_back(Box(l.drop + Vec3{0, -FloorThickness / 2, 0}, desc.direction - desc.curl * DropAngle,
                          {1.6, FloorThickness, 1.6}));

    // The completion volume lies just past the reach of an axe swung from the last-but-one route
    // point, and well inside the reach of one swung from the last.
    const double r = content.axeRadius;
    const double lastYaw = l.facing.back();
    Vec3 axe = AxePoint(content, l.route.back(), lastYaw);
    l.trigger = Box(axe + Heading(lastYaw) * (0.6 * r), lastYaw, {2 * r + 0.3, 2 * r + 0.4, 0.4});
    if (count >= 2) {
        Vec3 before = AxePoint(content, l.route[count - 2], l.facing[count - 2]);
        double gap = glm::dot(l.trigger.position - Heading(lastYaw) * 0.2 - before, Heading(lastYaw)) - r;
        if (gap < 0.1)
            errors.push_back(
                fmt::format("layer {}: route points are too close for the completion volume (an axe one point "
                            "short of the end would reach it); raise pointSpacing",
                            i));
    }

    l.lamp.position = l.entrance + Vec3{0, 1.9, 0};
    l.sign.position = l.entrance + Right(desc.direction) * (desc.curl * 1.1);
    l.sign.rotation = {0, desc.direction + 180, 0};
    return l;
}

}  // namespace

Vec3 Heading(double yawDegrees) {
    double a = yawDegrees * Pi / 180;
    return {std::sin(a), 0, std::cos(a)};
}

double YawOf(const Vec3& from, const Vec3& to) { return std::atan2(to.x - from.x, to.z - from.z) * 180 / Pi; }

double PitchDownOf(const Vec3& from, const Vec3& to) {
    double horizontal = std::hypot(to.x - from.x, to.z - from.z);
    return std::atan2(from.y - to.y, horizontal) * 180 / Pi;
}

double Round3(double x) {
    double r = std::round(x * 1000) / 1000;
    return r == 0 ? 0 : r;  // no "-0"
}

RockShapes RockShapes::Draw(std::uint64_t worldSeed) {
    Rng rng = Rng(worldSeed).Fork(11);
    RockShapes shapes;
    shapes.stones = DistinctSeeds(rng, StoneCount);
    shapes.walls = DistinctSeeds(rng, WallCount);
    shapes.crystals = DistinctSeeds(rng, CrystalCount);
    return shapes;
}

double LayerLayout::commonLength() const {
    double sum = 0;
    for (std::size_t k = 1; k < commonPath.size(); ++k) sum += glm::distance(commonPath[k - 1], commonPath[k]);
    return sum;
}

double LayerLayout::entranceToRoute() const { return glm::distance(entrance, route.front()); }

double LayerLayout::dropToEntrance() const { return glm::distance(drop, entrance); }

MineLayout MineLayout::Build(const WorldDescription& d, const ContentInfo& content, std::vector<std::string>& errors) {
    MineLayout m;
    Rng rng(d.seed);
    const double s = d.surfaceY;
    m.surfaceY = s;
    // The house stands behind the shaft on the left, on the strip of ground left standing, its
    // door toward the lift; the walk from its door to the shaft keeps its length whatever the
    // side, so the trips' timing does not depend on where the house is.
    const double walk = std::hypot(4.9, 1.2), houseSide = -50;
    m.spawn.position = Heading(houseSide) * walk + Vec3{0, s, 0};
    m.spawn.rotation = {0, houseSide + 180, 0};
    m.house.position = Heading(houseSide) * (walk + 1.3) + Vec3{0, s, 0};
    m.house.rotation = m.spawn.rotation;
    m.shapes = RockShapes::Draw(d.seed);
    m.walkway = Box(Heading(houseSide) * ((walk + 0.8) / 2) + Vec3{0, s - 0.02, 0}, houseSide, {0.9, 0.1, walk - 0.6});

    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i)
        m.layers.push_back(BuildLayer(d, content, i, m, rng.Fork(100 + i), errors));
    double deepest = s;
    for (const auto& l : m.layers) deepest = std::min(deepest, l.floorY);
    m.bottomY = deepest - 2.0;
    for (const auto& l : m.layers)
        for (const auto& w : l.walls) m.radius = std::max(m.radius, std::hypot(w.position.x, w.position.z) + 0.7);
    // The ground is smaller than the layers' reach, so the shelves below stay in view from above,
    // and only the strip behind the shaft is left standing: it carries the house, the lift's legs
    // and the box track, and the first layer lies open to the starting camera (at -z). Thin, so
    // the layer shows under its cut edge too.
    m.groundExtent = 8.0;
    {
        const double e = m.groundExtent, hole = 1.4, t = m.groundThickness;
        m.ground.push_back(Box({0, s - t / 2, (hole + e) / 2}, 0, {2 * e, t, e - hole}));
    }

    // Outer stones sit on little ledges on the axe side of the route, where only a miner working
    // at their route point swings into them.
    Rng outerRng = rng.Fork(7);
    const double r = content.axeRadius;
    for (std::size_t k = 0; k < d.outerStones.size(); ++k) {
        const auto& o = d.outerStones[k];
        const LayerLayout& l = m.layers[o.layer];
        const double yaw = l.facing[o.point];
        const double size = o.gem ? 0.42 : 0.5;
        const double radius = size / 2;
        OuterStoneLayout out;
        out.gem = o.gem;
        out.gems = o.gems;
        // On the ring just inside the reach of this point's axe, the place farthest from the axes
        // swung at the neighbouring points (turned toward the tunnel wall, and up a little).
        Vec3 axe = AxePoint(content, l.route[o.point], yaw);
        const double reach = r + radius - 0.06;
        double best = -1;
        for (int turn = -40; turn <= 40; turn += 5)
            for (int rise = 0; rise <= 45; rise += 5) {
                double a = turn * Pi / 180, e = rise * Pi / 180;
                Vec3 at = axe + (Right(yaw) * std::cos(a) + Heading(yaw) * std::sin(a)) * (reach * std::cos(e)) +
                          Vec3{0, reach * std::sin(e), 0};
                double clearance = 1e9;
                for (int near : {o.point - 1, o.point + 1})
                    if (near >= 0 && near < static_cast<int>(l.route.size()))
                        clearance =
                            std::min(clearance, glm::distance(AxePoint(content, l.route[near], l.facing[near]), at));
                if (clearance > best + 1e-9) best = clearance, out.stone.position = at;
            }
        if (best < r + radius + 0.05)
            errors.push_back(fmt::format(
                "outer stone {}: an axe swung from a route point next to {} would reach it too; pick another point", k,
                o.point));
        out.stone.rotation = {outerRng.Range(-15, 15), outerRng.Range(0, 360), outerRng.Range(-15, 15)};
        out.stone.scale = {size, size * (o.gem ? 1.3 : 0.85), size};
        out.stone.seed = Pick(outerRng, m.shapes.stones);
        out.ledge = Box(out.stone.position + Right(yaw) * 0.15 - Vec3{0, radius + 0.09, 0}, yaw, {0.8, 0.18, 0.6});
        m.outerStones.push_back(out);
    }

    // The box runs along the far side of the shaft from the starting camera; the helicopter
    // crosses high above it.
    m.trackStart = {-6.5, s + 0.25, 7.0};
    m.trackEnd = {6.0, s + 0.25, 7.0};
    m.boxRest = {0, 0.55, 0};
    // Low enough to cross the top of the starting view, clear of the lift head and the house.
    m.heliSpawn = {-24, s + 4, 8};
    m.heliPick = m.trackEnd + Vec3{0, 2.0, 0};
    m.heliEnd = {24, s + 5, 8};

    const double pi = Pi;
    // The visitor strolls an oval behind the lift head, on the strip of ground left standing
    // there (its front edge at z = 1.4), right of the house, clear of the lift's legs and of the
    // box track.
    const double ovalDepth = 1.4, ovalCentreZ = 1.6 + ovalDepth, ovalWidth = 0.8 * d.vipRadius;
    for (int k = 0; k < d.vipPoints; ++k) {
        double a = 2 * pi * k / d.vipPoints;
        m.vipPoints.push_back({1.0 + ovalWidth * std::sin(a), s, ovalCentreZ + ovalDepth * std::cos(a)});
    }
    m.vipSpawn = m.spawn.position + Heading(m.spawn.rotation.y) * 0.8;

    m.rotatePoint = {0, s, 0};
    m.cameraTop = d.cameraTop ? *d.cameraTop : s;
    m.cameraBottom = d.cameraBottom ? *d.cameraBottom : deepest + 1.5;

    Placed shed, tower, derrick;
    // All on the strip behind the shaft, between the visitor's oval and the box track.
    shed.position = {6.0, s, 5.0};
    shed.rotation = {0, -20, 0};
    tower.position = {6.8, s, 2.3};
    derrick.position = {3.2, s, 5.4};
    derrick.rotation = {0, 30, 0};
    m.upperBuildings = {shed, tower, derrick};
    return m;
}

}  // namespace strata::worldgen
