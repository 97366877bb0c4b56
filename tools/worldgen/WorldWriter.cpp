/*
 * Builds the JSON object tree of one world from its description and computed layout. Small helpers
 * make Nodes that hold mesh and script components, a function for each part of the world assembles
 * them, and Write hangs the parts under one root and converts it to JSON at the end. Scripts refer
 * to other objects by their path below that root, such as "Layers/Layer0/S3", so node names and
 * path strings must be changed together. Nodes are copied into their parent, so a node has to be
 * complete before it is added.
 */
#include "tools/worldgen/WorldWriter.h"

#include "tools/worldgen/MaterialSet.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace strata::worldgen {

namespace {

using J = nlohmann::ordered_json;

// Vectors enter the JSON through here, so the rounding applies alike to positions, rotations,
// paths and collider sizes.
J V(const Vec3& v) { return J::array({Round3(v.x), Round3(v.y), Round3(v.z)}); }

J Points(const std::vector<Vec3>& points) {
    J a = J::array();
    for (const auto& p : points) a.push_back(V(p));
    return a;
}

// One object of the tree, written with its keys in a fixed order.
struct Node {
    std::string name;
    bool active = true;
    Vec3 position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1};
    J components = J::array();
    std::vector<Node> children;

    Node(std::string n) : name(std::move(n)) {}
    // Sets all three at once: a call with just a position puts rotation and scale back to their
    // defaults.
    Node& At(Vec3 p, Vec3 r = {0, 0, 0}, Vec3 s = {1, 1, 1}) {
        position = p, rotation = r, scale = s;
        return *this;
    }
    Node& Add(J component) {
        components.push_back(std::move(component));
        return *this;
    }
    Node& Child(Node n) {
        children.push_back(std::move(n));
        return *this;
    }
    // Default values are left out, so whatever loads the file has to assume an active node, zero
    // position and rotation, and a scale of 1. The keys come out in the order of these
    // assignments, which ordered_json keeps.
    J ToJson() const {
        J o;
        o["name"] = name;
        if (!active) o["active"] = false;
        if (position != Vec3{0, 0, 0}) o["position"] = V(position);
        if (rotation != Vec3{0, 0, 0}) o["rotation"] = V(rotation);
        if (scale != Vec3{1, 1, 1}) o["scale"] = V(scale);
        if (!components.empty()) o["components"] = components;
        if (!children.empty()) {
            J c = J::array();
            for (const auto& n : children) c.push_back(n.ToJson());
            o["children"] = c;
        }
        return o;
    }
};

J Component(const std::string& type, J fields = J::object()) {
    J c;
    c["type"] = type;
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

J Mesh(const std::string& mesh, const std::string& material) {
    return Component("MeshRenderer", {{"mesh", mesh}, {"material", material}});
}

Node Shape(const std::string& name, const std::string& mesh, const std::string& material, Vec3 p, Vec3 r, Vec3 s) {
    Node n(name);
    n.At(p, r, s).Add(Mesh(mesh, material));
    return n;
}

Node Placed(const std::string& name, const std::string& mesh, const std::string& material, const worldgen::Placed& at) {
    return Shape(name, mesh, material, at.position, at.rotation, at.scale);
}

// A box stretched from `a` to `b`.
Node Beam(const std::string& name, const std::string& material, Vec3 a, Vec3 b, double thickness) {
    // The box is centred between the ends, turned so that its z axis runs along the line, and
    // stretched in z by the distance. LegLeft of the lift head goes 0.55 across, 3.2 up and 0.3
    // back, which gives a box about 3.26 long.
    return Shape(name, "box", material, (a + b) * 0.5, {PitchDownOf(a, b), YawOf(a, b), 0},
                 {thickness, thickness, glm::distance(a, b)});
}

std::string Rock(int seed) { return "rock:" + std::to_string(seed); }

// The cylinder mesh is 1 across and 2 tall; this takes the height wanted.
Node Cylinder(const std::string& name, const std::string& material, Vec3 p, Vec3 r, double diameter, double height) {
    // The tank of the tower, 1.1 high and 1.5 across, gets the scale {1.5, 0.55, 1.5}.
    return Shape(name, "cylinder", material, p, r, {diameter, height / 2, diameter});
}

// A node without components, for scripts that need only a place and a heading.
Node Point(const std::string& name, Vec3 p, double yaw = 0) {
    Node n(name);
    n.At(p, {0, yaw, 0});
    return n;
}

Node Surface(const WorldDescription& d, const MineLayout& m) {
    const std::string p = d.prefix();
    const double s = m.surfaceY;
    Node surface("Surface");
    // What is left of the ground around the shaft (see MineLayout: cut open toward the camera).
    Node ground("Ground");
    for (std::size_t k = 0; k < m.ground.size(); ++k)
        ground.Child(Placed("Piece" + std::to_string(k), "box", p + "Ground", m.ground[k]));
    surface.Child(ground);

    Node house("House");
    // The parts below are placed relative to the house, while those of the lift head carry world
    // heights, since that node stays at the origin.
    house.At(m.house.position, m.house.rotation);
    house.Child(Shape("Body", "box", p + "Wood", {0, 0.9, 0}, {}, {2.6, 1.8, 2.2}));
    // Each slope is 1.5 deep and tilted by 35 degrees, so it covers about 1.23 in z: from 0.06
    // beyond the ridge line out to 1.16, just past the body's front at 1.1.
    house.Child(Shape("RoofFront", "box", p + "Roof", {0, 2.15, 0.55}, {35, 0, 0}, {2.9, 0.12, 1.5}));
    house.Child(Shape("RoofBack", "box", p + "Roof", {0, 2.15, -0.55}, {-35, 0, 0}, {2.9, 0.12, 1.5}));
    // Centred at 1.11 and 0.06 thick, the door stands 0.04 out of the wall at 1.1; two faces in
    // the same plane would flicker.
    house.Child(Shape("Door", "box", p + "Crate", {0, 0.6, 1.11}, {}, {0.7, 1.2, 0.06}));
    house.Child(Shape("WindowLeft", "box", p + "Window", {-0.85, 1.1, 1.11}, {}, {0.45, 0.4, 0.05}));
    house.Child(Shape("WindowRight", "box", p + "Window", {0.85, 1.1, 1.11}, {}, {0.45, 0.4, 0.05}));
    house.Child(Shape("Chimney", "box", p + "Metal", {0.8, 2.5, -0.45}, {}, {0.3, 0.8, 0.3}));
    surface.Child(house);
    surface.Child(Placed("Walkway", "box", p + "Wood", m.walkway));

    // The lift head: a frame over the shaft with its wheel and cage.
    Node head("LiftHead");
    head.Child(Shape("Cage", "box", p + "Metal", {0, s - 0.06, 0}, {}, {1.9, 0.12, 1.9}));
    head.Child(Beam("LegLeft", p + "Wood", {-1.45, s, 1.2}, {-0.9, s + 3.2, 0.9}, 0.2));
    head.Child(Beam("LegRight", p + "Wood", {1.45, s, 1.2}, {0.9, s + 3.2, 0.9}, 0.2));
    head.Child(Shape("Crossbar", "box", p + "Wood", {0, s + 3.2, 0.9}, {}, {2.1, 0.2, 0.2}));
    // The turn of 90 degrees about x lays the cylinder's axis along z, so the wheel stands
    // upright.
    head.Child(Cylinder("Wheel", p + "Metal", {0, s + 3.0, 0.7}, {90, 0, 0}, 1.1, 0.12));
    head.Child(Shape("Hub", "sphere", p + "Rail", {0, s + 3.0, 0.62}, {}, {0.25, 0.25, 0.25}));
    head.Child(Shape("Cable", "box", p + "Rail", {0, s + 1.5, 0.2}, {}, {0.04, 3.0, 0.04}));
    surface.Child(head);

    // Building pieces shown one at a time as the mine grows.
    const auto& u = m.upperBuildings;
    // The layout must hold at least three upper buildings, as indexes 0 to 2 are read. Write lists
    // the "Surface/Upper" paths by the size of that array, so a fourth entry would need a node
    // here too.
    Node shed("Upper0");
    shed.active = false;
    shed.At(u[0].position, u[0].rotation);
    shed.Child(Shape("Body", "box", p + "Wood", {0, 0.7, 0}, {}, {2.0, 1.4, 1.6}));
    shed.Child(Shape("Roof", "box", p + "Roof", {0, 1.5, 0}, {0, 0, 4}, {2.3, 0.14, 1.9}));
    shed.Child(Shape("Door", "box", p + "Crate", {0, 0.55, 0.81}, {}, {0.8, 1.1, 0.05}));
    Node tower("Upper1");
    tower.active = false;
    tower.At(u[1].position, u[1].rotation);
    for (int k = 0; k < 4; ++k) {
        double x = (k % 2 ? 0.55 : -0.55), z = (k / 2 ? 0.55 : -0.55);
        tower.Child(Shape("Leg" + std::to_string(k), "box", p + "Wood", {x, 1.1, z}, {}, {0.14, 2.2, 0.14}));
    }
    // Centred at 2.75 and 1.1 high, the tank rests on the leg tops at 2.2.
    tower.Child(Cylinder("Tank", p + "Metal", {0, 2.75, 0}, {}, 1.5, 1.1));
    tower.Child(Shape("Cap", "cone", p + "Roof", {0, 3.55, 0}, {}, {1.6, 0.5, 1.6}));
    Node derrick("Upper2");
    derrick.active = false;
    derrick.At(u[2].position, u[2].rotation);
    for (int k = 0; k < 4; ++k) {
        double x = (k % 2 ? 0.8 : -0.8), z = (k / 2 ? 0.8 : -0.8);
        // The legs lean inward to a fifth of their spread: 0.8 at the foot, 0.16 at a height of 4.
        derrick.Child(Beam("Leg" + std::to_string(k), p + "Metal", {x, 0, z}, {x * 0.2, 4.0, z * 0.2}, 0.14));
    }
    derrick.Child(Shape("Top", "box", p + "Metal", {0, 4.05, 0}, {}, {0.6, 0.15, 0.6}));
    derrick.Child(Shape("Lamp", "sphere", p + "Lamp", {0, 4.3, 0}, {}, {0.25, 0.25, 0.25}));
    surface.Child(shed).Child(tower).Child(derrick);
    return surface;
}

Node Shaft(const WorldDescription& d, const MineLayout& m) {
    const std::string p = d.prefix();
    Node shaft("Shaft");
    const double a = m.shaftHalf, top = m.surfaceY + 0.2, bottom = m.bottomY;
    // Listed in order around the shaft, so that each corner and the next one share a side; the
    // rings of beams below depend on it.
    const double corners[4][2] = {{-a, -a}, {a, -a}, {a, a}, {-a, a}};
    for (int k = 0; k < 4; ++k)
        shaft.Child(Cylinder("Post" + std::to_string(k), p + "Wood", {corners[k][0], (top + bottom) / 2, corners[k][1]},
                             {}, 0.16, top - bottom));
    // Boards on the four sides between the floors, so a miner riding the shaft down shows only
    // where it steps out: each layer's doorway (floor to its ring of beams) faces its tunnel, and
    // the chute of the layer above comes in through a gap under that layer's floor.
    auto face = [](const Vec3& dir) {
        return std::abs(dir.x) > std::abs(dir.z) ? (dir.x > 0 ? 0 : 1) : (dir.z > 0 ? 2 : 3);
    };
    const double board = 0.06, inset = a - board / 2;
    // The order must match the numbers `face` returns: 0 and 1 for +x and -x, 2 and 3 for +z and
    // -z. The board's size relies on it too, taking the first two as the sides that are thin in x.
    const Vec3 normals[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    Node casing("Casing");
    const std::size_t n = m.layers.size();
    // There is one band more than there are layers. Band j reaches from floor j up to the floor
    // above or, for band 0, to just under the surface; the last one lines the pit below the
    // deepest floor.
    for (std::size_t j = 0; j <= n; ++j) {
        const double lo = j < n ? m.layers[j].floorY : bottom;
        const double hi = j == 0 ? m.surfaceY - 0.12 : m.layers[j - 1].floorY;
        for (int f = 0; f < 4; ++f) {
            double from = lo, to = hi;
            // The ring's beams are centred at 2.1 and 0.12 thick, so 2.16 is their upper edge.
            // Changing one of these numbers means changing the other.
            if (j < n && f == face(Heading(m.layers[j].direction))) from = lo + 2.16;
            if (j > 0 && f == face(m.layers[j - 1].chuteEnd - Vec3{0, m.layers[j - 1].chuteEnd.y, 0})) to = hi - 1.8;
            // With floors 3.6 apart, a doorway side keeps boards from 2.16 to 3.6. If the chute
            // from above enters on that same side, their upper end drops to 1.8, nothing is left
            // and the board is skipped.
            if (to - from < 0.2) continue;
            const Vec3 nrm = normals[f];
            const Vec3 centre = nrm * inset + Vec3{0, (from + to) / 2, 0};
            const Vec3 size = f < 2 ? Vec3{board, to - from, 2 * a} : Vec3{2 * a, to - from, board};
            casing.Child(Shape("B" + std::to_string(j) + "_" + std::to_string(f), "box", p + "Wood", centre, {}, size));
        }
    }
    shaft.Child(casing);
    // A ring of beams just over the head of each layer's miners.
    for (const auto& l : m.layers) {
        Node ring("Ring" + std::to_string(l.index));
        double y = l.floorY + 2.1;
        for (int k = 0; k < 4; ++k) {
            const double* c0 = corners[k];
            const double* c1 = corners[(k + 1) % 4];
            ring.Child(Beam("Beam" + std::to_string(k), p + "Wood", {c0[0], y, c0[1]}, {c1[0], y, c1[1]}, 0.12));
        }
        shaft.Child(ring);
    }
    return shaft;
}

Node Layer(const WorldDescription& d, const LayerLayout& l) {
    const std::string p = d.prefix();
    const std::string n = std::to_string(l.index);
    Node layer("Layer" + n);
    J stones = J::array();
    // These paths name the S nodes made in the loop below, under the group that Write calls
    // "Layers"; both loops must count alike.
    for (std::size_t j = 0; j < l.stones.size(); ++j) stones.push_back("Layers/Layer" + n + "/S" + std::to_string(j));
    layer.Add(Component("LayerScript", {{"stoneScript", stones}}));
    for (std::size_t j = 0; j < l.stones.size(); ++j) {
        const auto& s = l.stones[j];
        Node stone("S" + std::to_string(j));
        stone.At(s.position, s.rotation).Add(Component("StoneScript", {{"id", s.model}}));
        // Offset and scale sit on the child, so the stone node that carries the script stays
        // unscaled.
        stone.Child(Shape("Rock", Rock(s.seed), p + "Stone" + n, s.offset, {}, s.scale));
        layer.Child(stone);
    }
    Node complete("Complete" + n);
    // The trigger's extent goes into the collider's size and not into the node's scale; using both
    // would apply it twice.
    complete.At(l.trigger.position, l.trigger.rotation)
        .Add(Component("LevelCompleteTrigger", {{"id", l.index}}))
        .Add(Component("BoxCollider", {{"isTrigger", true}, {"size", V(l.trigger.scale)}}));
    layer.Child(complete);

    Node walls("Walls");
    for (std::size_t k = 0; k < l.walls.size(); ++k) {
        const auto& w = l.walls[k];
        // Here `model` is only a switch: 1 gives a "piece" mesh in the gem material, any other
        // value a rock in the layer's colour.
        if (w.model == 1) walls.Child(Placed("W" + std::to_string(k), "piece:" + std::to_string(w.seed), p + "Gem", w));
        else walls.Child(Placed("W" + std::to_string(k), Rock(w.seed), p + "Rock" + n, w));
    }
    Node floor("Floor");
    for (std::size_t k = 0; k < l.floor.size(); ++k)
        floor.Child(Placed("F" + std::to_string(k), "box", p + "Band" + n, l.floor[k]));
    Node chute("Chute");
    const Vec3 drop{0, 0.2, 0};
    // The drop of 0.2 keeps the trough under the line from start to end, which Write also hands
    // out as droppingStonePath. The extra 0.3 lets it reach 0.15 past each end.
    chute.Child(Shape("Trough", "box", p + "Wood", (l.chuteStart + l.chuteEnd) * 0.5 - drop,
                      {PitchDownOf(l.chuteStart, l.chuteEnd), YawOf(l.chuteStart, l.chuteEnd), 0},
                      {0.5, 0.08, glm::distance(l.chuteStart, l.chuteEnd) + 0.3}));
    // Its centre is 0.45 below the chute's end and it is 0.5 high, so the rim lies 0.2 under that
    // end.
    chute.Child(Shape("Bin", "box", p + "Wood", l.chuteEnd - Vec3{0, 0.45, 0}, {0, YawOf(l.chuteStart, l.chuteEnd), 0},
                      {0.7, 0.5, 0.7}));
    layer.Child(walls).Child(floor).Child(chute);
    return layer;
}

Node PathObject(const WorldDescription& d, const LayerLayout& l) {
    Node path("Path" + std::to_string(l.index));
    path.active = l.index == 0;  // only the newest layer's path object is shown
    path.Add(Component("LayerPath", {{"commonPath", Points(l.commonPath)},
                                     {"comeToWorkPath", Points(l.comeToWorkPath)},
                                     {"backToDropStone", Points(l.backToDropStone)},
                                     {"workingPath", Points(l.workingPath)}}));
    path.Child(Shape("Lamp", "sphere", d.prefix() + "Lamp", l.lamp.position, {}, {0.28, 0.28, 0.28}));
    path.Child(Shape("Hanger", "box", d.prefix() + "Rail", l.lamp.position + Vec3{0, 0.2, 0}, {}, {0.03, 0.4, 0.03}));
    return path;
}

Node Sign(const WorldDescription& d, const LayerLayout& l) {
    const std::string p = d.prefix();
    Node sign("Sign" + std::to_string(l.index));
    sign.active = l.index == 0;  // the others appear as hiring reaches their layer
    sign.At(l.sign.position, l.sign.rotation);
    sign.Child(Shape("Post", "box", p + "Wood", {0, 0.6, 0}, {}, {0.1, 1.2, 0.1}));
    sign.Child(Shape("Board", "box", p + "Sign", {0, 1.15, 0.06}, {}, {0.6, 0.42, 0.06}));
    Node label("Label");
    // The board's front face is at 0.06 + 0.03 = 0.09, so the text floats 0.01 before it and is
    // not hidden inside the board.
    label.At({0, 1.15, 0.1}, {0, 180, 0});
    label.Add(
        Component("TextMesh", {{"text", std::to_string(l.index + 1)}, {"color", "#3A2A1A"}, {"characterSize", 0.3}}));
    sign.Child(label);
    return sign;
}

// Fills two groups at once: the stones go into the returned node and their ledges into `ledges`,
// where they do not take on a stone's scale. Stone k of the layout must belong to entry k of the
// description, as the gem state is read from one and the layer from the other.
Node OuterStones(const WorldDescription& d, const MineLayout& m, Node& ledges) {
    const std::string p = d.prefix();
    Node outer("OuterStones");
    for (std::size_t k = 0; k < m.outerStones.size(); ++k) {
        const auto& o = m.outerStones[k];
        const auto& desc = d.outerStones[k];
        const std::string material = o.gem ? p + "Gem" : p + "Rock" + std::to_string(desc.layer);
        // The index serves as node name, as id and as place in Write's outerStones list. The saved
        // keys are built from worldName and the stone's number, so inserting an entry before
        // others changes the keys of those that follow.
        Node stone("O" + std::to_string(k));
        stone.At(o.stone.position, o.stone.rotation, o.stone.scale)
            .Add(Mesh(Rock(o.stone.seed), material))
            .Add(Component("SphereCollider", {{"isTrigger", true}, {"radius", 0.5}}))
            .Add(Component("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
            .Add(Component("OuterStone", {{"id", static_cast<int>(k)}, {"isGem", o.gem}, {"gemsToGiven", o.gems}}));
        if (o.gem) {
            Node glint("Glint");
            glint.Add(Component("ParticleSystem",
                                {{"preset", "sparkle"}, {"loop", true}, {"burstCount", 3}, {"color", "#FFFFFF"}}));
            stone.Child(glint);
        }
        outer.Child(stone);
        ledges.Child(Placed("Ledge" + std::to_string(k), "box", p + "Rock" + std::to_string(desc.layer), o.ledge));
    }
    return outer;
}

Node Rig(const WorldDescription& d, const MineLayout& m) {
    const std::string p = d.prefix();
    Node rig("Rig");
    const Vec3 a = m.trackStart, b = m.trackEnd;
    const double railY = m.surfaceY + 0.06;
    for (double side : {-0.35, 0.35})
        rig.Child(Beam(side < 0 ? "RailNear" : "RailFar", p + "Rail", {a.x - 0.6, railY, a.z + side},
                       {b.x + 0.6, railY, b.z + side}, 0.08));
    Node sleepers("Sleepers");
    int k = 0;
    // The track is taken to run along x with its start at the lower end: the sleepers use a.z
    // throughout, and with b.x well below a.x none are laid. For a track from 2 to 6.2 they lie at
    // 1.6, 2.4 and so on to 6.4, seven in all.
    for (double x = a.x - 0.4; x <= b.x + 0.4; x += 0.8, ++k)
        sleepers.Child(
            Shape("T" + std::to_string(k), "box", p + "Wood", {x, m.surfaceY + 0.02, a.z}, {}, {0.14, 0.05, 1.0}));
    rig.Child(sleepers);
    // Cart, box and resting point all hang on BoxBase, so moving that one node takes them along.
    // The cart's flat scale is set on the cart alone, as children would inherit it from the base.
    Node base("BoxBase");
    base.At(a);
    Node cart("Cart");
    cart.At({0, 0, 0}, {}, {0.9, 0.25, 0.8}).Add(Mesh("box", p + "Metal"));
    Node box("Box");
    box.active = false;
    box.At(m.boxRest, {}, {0.65, 0.65, 0.65}).Add(Mesh("box", p + "Crate"));
    base.Child(cart).Child(box).Child(Point("BoxRest", m.boxRest));
    rig.Child(base);
    rig.Child(Point("TrackStart", a)).Child(Point("TrackEnd", b));
    rig.Child(Point("HeliSpawn", m.heliSpawn)).Child(Point("HeliPick", m.heliPick)).Child(Point("HeliEnd", m.heliEnd));
    return rig;
}

J CustomMaterials(const WorldDescription& d) {
    J list = J::array();
    auto add = [&](const std::string& name, const Rgb& colour) {
        list.push_back({{"material", name},
                        {"defaultColor", MaterialSet::ColourJson(colour)},
                        {"defaultTexture", "stone"},
                        {"isColorUsed", true}});
    };
    const std::string p = d.prefix();
    // Layer uses these three names for its stones, walls and floor, so a name changed here must
    // change there.
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i) {
        std::string n = std::to_string(i);
        add(p + "Stone" + n, MaterialSet::LayerStone(d, i));
        add(p + "Rock" + n, MaterialSet::LayerRock(d, i));
        add(p + "Band" + n, MaterialSet::LayerBand(d, i));
    }
    // The breakable pieces and cart stones are shared by every world: each world gives them its
    // own colour when it wakes, that of its upper layers, where the player spends the first hour.
    add("StonePiece", MaterialSet::LayerStone(d, std::min(1, static_cast<int>(d.layers.size()) - 1)));
    add("CartStone", d.palette.cartStone);
    return list;
}

}  // namespace

J WorldWriter::Write(const WorldDescription& d, const MineLayout& m) {
    const std::string p = d.prefix();
    const int layers = static_cast<int>(m.layers.size());
    auto repeat = [&](const J& value) {
        J a = J::array();
        for (int i = 0; i < layers; ++i) a.push_back(value);
        return a;
    };
    // Builds prefix0, prefix1 and so on without looking whether such nodes exist, so the counts
    // must come from the same arrays the nodes are made from.
    auto list = [&](const std::string& prefix, int count) {
        J a = J::array();
        for (int i = 0; i < count; ++i) a.push_back(prefix + std::to_string(i));
        return a;
    };

    Node root("World_" + std::to_string(d.index));

    J chutes = J::array();
    for (const auto& l : m.layers) chutes.push_back({{"startPoint", V(l.chuteStart)}, {"endPoint", V(l.chuteEnd)}});
    J models = J::array();
    for (const auto& name : d.stoneModels) models.push_back(name);
    Node manager("MiningManager");
    manager.Add(Component("LevelData", {{"customMaterials", CustomMaterials(d)},
                                        {"districtAbleStones", models},
                                        {"worker", "Worker"},
                                        {"superWorker", "SuperWorker"},
                                        {"goldenTexture", "gold"},
                                        {"goldenColor", MaterialSet::ColourJson(d.palette.golden)},
                                        {"moveAbleStones", "MoveAbleStone"},
                                        {"heliCopter", "HeliCopter"},
                                        {"cartStoneMaterial", "CartStone"},
                                        {"stoneColors", MaterialSet::ColourJson(d.palette.cartStone)},
                                        {"skyBoxMaterial", p + "Sky"},
                                        {"vipScale", d.vipScale}}));
    // Sits on the same node as LevelData, which is why levelData below names "MiningManager"
    // itself.
    manager.Add(
        Component("MiningManager", {{"layerScript", list("Layers/Layer", layers)},
                                    {"paths", list("Paths/Path", layers)},
                                    {"outerStones", list("OuterStones/O", static_cast<int>(m.outerStones.size()))},
                                    {"levelData", "MiningManager"},
                                    {"isLevelComplete", repeat(false)},
                                    {"vipSpawnPoint", "Points/Vip"},
                                    {"vipPoints", list("Points/Vip", static_cast<int>(m.vipPoints.size()))},
                                    {"rotatePoint", "Points/Rotate"},
                                    {"cameraMinFov", d.cameraMinFov},
                                    {"cameraMaxFov", d.cameraMaxFov},
                                    {"maxUpPosition", Round3(m.cameraTop)},
                                    {"maxBottomPosition", Round3(m.cameraBottom)},
                                    {"maxCharacters", d.maxCharacters},
                                    {"droppingStonePath", chutes},
                                    {"spawnPoint", "Rig/HeliSpawn"},
                                    {"pickingPoint", "Rig/HeliPick"},
                                    {"endPoint", "Rig/HeliEnd"},
                                    {"heliCopterSize", 0.3},
                                    {"box", "Rig/BoxBase/Box"},
                                    {"boxBase", "Rig/BoxBase"},
                                    {"startPosition", "Rig/TrackStart"},
                                    {"endPosition", "Rig/TrackEnd"},
                                    {"boxPosition", "Rig/BoxBase/BoxRest"},
                                    {"worldName", d.worldName}}));
    root.Child(manager);
    root.Child(Surface(d, m));
    root.Child(Shaft(d, m));
    Node layerGroup("Layers");
    for (const auto& l : m.layers) layerGroup.Child(Layer(d, l));
    root.Child(layerGroup);
    Node paths("Paths");
    for (const auto& l : m.layers) paths.Child(PathObject(d, l));
    root.Child(paths);
    Node ledges("Ledges");
    // Must run before the next line, since this call fills `ledges` and adding a node copies it.
    root.Child(OuterStones(d, m, ledges));
    root.Child(ledges);
    Node scenery("Scenery");
    for (const auto& l : m.layers) scenery.Child(Sign(d, l));
    root.Child(scenery);
    Node points("Points");
    points.Child(Point("House", m.spawn.position, m.spawn.rotation.y));
    points.Child(Point("Rotate", m.rotatePoint));
    points.Child(Point("Vip", m.vipSpawn));
    // The numbered names match the vipPoints list, while "Vip" without a number is the
    // vipSpawnPoint.
    for (std::size_t k = 0; k < m.vipPoints.size(); ++k) points.Child(Point("Vip" + std::to_string(k), m.vipPoints[k]));
    root.Child(points);
    root.Child(Rig(d, m));

    J miners = J::array();
    for (int i = 0; i < layers; ++i) miners.push_back(p + "Miner" + std::to_string(i));
    Node workers("WorkerManager_" + std::to_string(d.index));
    // Here `paths` means the signs in Scenery, not the Paths group that the MiningManager gets
    // under the same field name.
    workers.Add(
        Component("WorkerManager", {{"spawnPoint", "Points/House"},
                                    {"maxEmployeesToUnlock", d.maxCharacters},
                                    {"lastWorkingIndex", repeat(0)},
                                    {"pathLoopCount", repeat(0)},
                                    {"isLayerUnlocked", repeat(false)},
                                    {"paths", list("Scenery/Sign", layers)},
                                    {"upperBuilding", list("Surface/Upper", static_cast<int>(m.upperBuildings.size()))},
                                    {"arrayOfMaterial", miners}}));
    root.Child(workers);
    return root.ToJson();
}

}  // namespace strata::worldgen
