/*
 * Builds a stone column with galleries, miners and moving machinery from simple meshes and runs
 * the particle effects that go with it. The constructor fixes the layers, the miners' places and
 * the emitters; Fill then rebuilds the mesh list from the given time, so only the emitters and the
 * time of the last payment carry over between calls. Layer contents are written in one local frame
 * and put in place by Map, while Trs makes the matrices. Fill appends to the frame's lists, so it
 * needs a fresh frame, and time should advance by dt between calls, since meshes follow one and
 * particles the other.
 */
#include "apps/render-demo/MineDiorama.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace strata {
namespace {

constexpr float HalfWidth = 4.5f;   // the mine column is 9 x 9
constexpr float ShaftHalf = 1.2f;
constexpr float GalleryDepth = 2.7f;
constexpr float GalleryHalf = 3.4f;
constexpr float TunnelHeight = 2.3f;

// The product applies to a vertex from right to left: scale, roll, pitch, yaw, then translation.
// Scale therefore acts along the mesh's own axes, and yaw turns a part that is already tilted.
// Angles are in radians.
glm::mat4 Trs(glm::vec3 position, glm::vec3 scale, float yaw = 0.0f, float pitch = 0.0f, float roll = 0.0f)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, yaw, {0, 1, 0});
    m = glm::rotate(m, pitch, {1, 0, 0});
    m = glm::rotate(m, roll, {0, 0, 1});
    return glm::scale(m, scale);
}

RenderMaterial Colour(glm::vec3 c, float gloss = 0.0f)
{
    RenderMaterial m;
    m.color = glm::vec4(c, 1.0f);
    m.gloss = gloss;
    return m;
}

RenderMaterial Textured(glm::vec3 c, const char* texture, glm::vec2 scale = glm::vec2(1.0f))
{
    RenderMaterial m = Colour(c);
    m.texture = texture;
    m.textureScale = scale;
    return m;
}

void Add(std::vector<MeshDraw>& out, const char* mesh, const RenderMaterial& material, const glm::mat4& model, bool castShadow = true)
{
    out.push_back({mesh, material, model, castShadow});
}

// Turns a point given for a tunnel facing +z into the tunnel's real direction.
glm::vec3 Turn(glm::vec3 p, int quarters)
{
    // One step sends (x, y, z) to (z, y, -x), so +z becomes +x after one quarter and -z after two.
    // The mask wraps the count: 4 turns nothing and -1 turns three quarters.
    for (int i = 0; i < (quarters & 3); ++i)
        p = {p.z, p.y, -p.x};
    return p;
}

} // namespace

// A layer is laid out once, its gallery running along +x in front of the shaft; this places it on its
// own face and side.
glm::vec3 MineDiorama::Map(glm::vec3 p, const Layer& layer)
{
    // The mirroring by side has to come before the turn, because side refers to the untouched
    // local x. For direction 1 and side -1, (x, y, z) ends as (z, y, x): the gallery's end at x =
    // -3.4 on the face z = 4.5 lands at x = 4.5, z = -3.4. Only points and directions are
    // mirrored, never a matrix, so no mesh is turned inside out.
    return Turn({p.x * static_cast<float>(layer.side), p.y, p.z}, layer.direction);
}

namespace {

// Repeatable noise from 0 to 1 inclusive. The layout is rebuilt on each Fill, so a real random
// source would make the stones jump from frame to frame. Bits 8 to 23 of the wrapped product are
// used; Hash(0) is 0 and Hash(1) is about 0.217.
float Hash(int n)
{
    const auto x = static_cast<std::uint32_t>(n) * 2654435761u;
    return static_cast<float>((x >> 8) & 0xFFFF) / 65535.0f;
}

} // namespace

MineDiorama::MineDiorama()
    : _stars(EmitterPresets::Stars(), 3), _coins(EmitterPresets::Coins(), 5), _glints(EmitterPresets::Glints(), 9),
      _tap(EmitterPresets::Tap(), 13)
{
    // Each top equals the previous top minus the previous height, which stacks the layers without
    // gaps. Directions alternate between 0 and 1, so the galleries open on +z and +x, the two
    // faces the camera in Fill looks at. The position in this list matters too: AddLayer hangs the
    // stones and the gem on the index.
    _layers = {
        {0.0f, 3.0f, {0.93f, 0.74f, 0.48f}, {0.98f, 0.84f, 0.60f}, 0, 1},
        {-3.0f, 3.0f, {0.86f, 0.58f, 0.36f}, {0.93f, 0.70f, 0.46f}, 1, -1},
        {-6.0f, 3.0f, {0.72f, 0.44f, 0.30f}, {0.82f, 0.55f, 0.38f}, 0, 1},
        {-9.0f, 3.0f, {0.55f, 0.33f, 0.30f}, {0.66f, 0.42f, 0.38f}, 1, -1},
    };
    const glm::vec3 shirts[] = {{0.25f, 0.55f, 0.85f}, {0.90f, 0.35f, 0.30f}, {0.35f, 0.70f, 0.40f}, {0.95f, 0.60f, 0.20f}};
    // The same gallery corner that AddLayer works out: gz0 = 4.5 - 2.7 = 1.8 is the back wall and
    // gx0 = -3.4 the end with the stones. A change to the layout there has to be repeated here, or
    // miners and glints leave their stones.
    const float gz0 = HalfWidth - GalleryDepth, gx0 = -GalleryHalf;
    int n = 0;
    for (const Layer& layer : _layers) {
        // Tops of 0, -3 and -6 pass and -9 stops the loop, giving six miners in three layers.
        // These are the same layers that get stones through the index test in AddLayer. The break
        // relies on the layers being sorted from top to bottom.
        if (layer.top < -7.0f)
            break;
        // The 0.06 is the thickness of the gallery floor, so the feet stand on it and not on the
        // underside of the layer.
        const float bottom = layer.top - layer.height + 0.06f;
        // Two miners face the stones at the gallery's end, one a step behind the other.
        for (int k = 0; k < 2; ++k, ++n) {
            const glm::vec3 local(gx0 + 2.3f + 0.45f * static_cast<float>(k), bottom, gz0 + 0.8f + 1.1f * static_cast<float>(k));
            const glm::vec3 ahead = Map({-1, 0, 0}, layer);
            // Yaw turns +z into (sin, 0, cos), so atan2(x, z) gives the angle that points the
            // miner's front at the stones. In the first layer ahead is -x and the angle is -pi/2;
            // in the second it is -z and the angle is pi.
            const float facing = std::atan2(ahead.x, ahead.z);
            const glm::vec3 base = Map(local, layer);
            // The _miners, _chips and _dust vectors are filled in step, and Fill uses one index
            // for all three. The phase grows by 0.37 per miner so that they don't swing in unison.
            _miners.push_back({base, facing, static_cast<float>(n) * 0.37f, shirts[n % 4]});
            const glm::vec3 hit = base + ahead * 1.1f + glm::vec3(0, 0.7f, 0);
            // Each emitter gets its own seed, 100 + n for chips and 200 + n for dust, so that
            // neighbouring miners don't throw identical sprays.
            ParticleEmitter chips(EmitterPresets::StoneChips(layer.rock), 100 + static_cast<std::uint32_t>(n));
            chips.position = hit;
            _chips.push_back(chips);
            ParticleEmitter dust(EmitterPresets::Dust(layer.rock), 200 + static_cast<std::uint32_t>(n));
            dust.position = hit;
            _dust.push_back(dust);
        }
    }
    // This repeats the place of the gem in AddLayer for index 1, raised 1.2 above that layer's
    // bottom to reach the crystals. The 3.0 stands for the layer's height.
    _glints.position = Map({gx0 + 0.55f, _layers[1].top - 3.0f + 1.2f, gz0 + 1.3f}, _layers[1]);
    _glints.emitting = true;
}

void MineDiorama::Tap(glm::vec3 where)
{
    // The position is set before the burst so the new particles start there. They reach the screen
    // with the next Fill, which steps and appends this emitter.
    _tap.position = where;
    _tap.Burst();
}

// Emits one layer in local coordinates, with the open face at +z and the stones at the -x end. The
// index decides what the gallery holds and also seeds Hash, so layers with the same shape still
// differ in detail.
void MineDiorama::AddLayer(std::vector<MeshDraw>& out, const Layer& layer, int index) const
{
    const float bottom = layer.top - layer.height;
    const float th = TunnelHeight, gx0 = -GalleryHalf, gx1 = GalleryHalf, gz0 = HalfWidth - GalleryDepth;
    const glm::vec3 stone = layer.stone;
    const RenderMaterial wall = Textured(stone, "stone", {0.35f, 0.35f});
    auto map = [&](glm::vec3 p) { return Map(p, layer); };
    auto box = [&](glm::vec3 min, glm::vec3 max, const RenderMaterial& m) {
        // Map can swap or negate axes, so a mapped minimum may be larger than its maximum. Sorting
        // the corners again keeps the size positive. In the second layer, x from 3.4 to 4.5
        // becomes z from 3.4 to 4.5, and the extents follow the turn without any rotation in the
        // matrix. The size goes in as the scale, which treats the box mesh as a unit cube around
        // its centre.
        const glm::vec3 a = map(min), b = map(max);
        const glm::vec3 lo = glm::min(a, b), hi = glm::max(a, b);
        Add(out, "box", m, Trs((lo + hi) * 0.5f, hi - lo));
    };
    // The slab around the shaft, with a gallery along the open face in front of it.
    box({-HalfWidth, bottom, -HalfWidth}, {gx0, layer.top, HalfWidth}, wall);
    // The walls are separate boxes arranged round two hollows: the shaft, 2.4 wide in x and z, and
    // the gallery from z = 1.8 to the face. Their edges share the same constants, so changing one
    // box alone opens a gap or fills a hollow.
    box({gx1, bottom, -HalfWidth}, {HalfWidth, layer.top, HalfWidth}, wall);
    box({gx0, bottom, -HalfWidth}, {gx1, layer.top, -ShaftHalf}, wall);
    box({gx0, bottom, -ShaftHalf}, {-ShaftHalf, layer.top, gz0}, wall);
    box({ShaftHalf, bottom, -ShaftHalf}, {gx1, layer.top, gz0}, wall);
    box({-ShaftHalf, bottom, ShaftHalf}, {ShaftHalf, layer.top, gz0}, wall);
    // The ceiling takes what is left above the tunnel: with a height of 3.0 and a tunnel of 2.3 it
    // is 0.7 thick. A layer no higher than TunnelHeight would leave nothing for it.
    box({gx0, bottom + th, gz0}, {gx1, layer.top, HalfWidth}, wall);
    // Gallery floor, a darker band where the layers meet, and the timber frame of the opening.
    box({gx0, bottom, gz0}, {gx1, bottom + 0.06f, HalfWidth}, Colour(stone * 0.72f));
    // The band sticks out 0.02 beyond the walls on each side. Flush faces would share a plane with
    // the stone and flicker.
    box({-HalfWidth - 0.02f, bottom - 0.02f, -HalfWidth - 0.02f}, {HalfWidth + 0.02f, bottom + 0.12f, HalfWidth + 0.02f},
        Colour(stone * 0.62f));
    const RenderMaterial wood = Textured({0.66f, 0.42f, 0.24f}, "planks", {0.5f, 0.5f});
    box({gx0, bottom + th - 0.24f, HalfWidth - 0.24f}, {gx1, bottom + th, HalfWidth + 0.04f}, wood);
    // x is the left edge of a post 0.24 wide, so the right one starts at gx1 - 0.24 to stay inside
    // the opening.
    for (float x : {gx0, gx1 - 0.24f}) {
        box({x, bottom, HalfWidth - 0.24f}, {x + 0.24f, bottom + th, HalfWidth + 0.04f}, wood);
        box({x, bottom + th - 0.2f, gz0}, {x + 0.24f, bottom + th, HalfWidth}, wood);
    }
    // A lantern under the ceiling.
    RenderMaterial glow = Colour({1.0f, 0.85f, 0.45f});
    glow.emission = {0.9f, 0.6f, 0.2f};
    // The lantern casts no shadow, as a glowing lamp with a dark patch beneath it would look
    // wrong.
    Add(out, "roundedbox", glow, Trs(map({-0.6f, bottom + th - 0.45f, gz0 + 0.4f}), glm::vec3(0.22f, 0.28f, 0.22f)), false);

    // Rails from the shaft towards the stones.
    const RenderMaterial rail = Colour({0.55f, 0.56f, 0.6f}, 0.6f);
    // AddCart uses the same distance, 0.9 from the back wall, and sets the cart 0.14 above the
    // layer's bottom, the top of these rails. Move them together.
    const float railZ = gz0 + 0.9f;
    for (float dz : {-0.42f, 0.42f})
        box({gx0 + 1.6f, bottom + 0.06f, railZ + dz - 0.04f}, {gx1, bottom + 0.14f, railZ + dz + 0.04f}, rail);
    for (int i = 0; i < 12; ++i) {
        // The twelve sleepers run from x = -1.7 to 2.7 in steps of 0.4, all within the rails,
        // which reach from -1.8 to 3.4.
        const float x = gx0 + 1.7f + 0.4f * static_cast<float>(i);
        box({x, bottom + 0.06f, railZ - 0.62f}, {x + 0.16f, bottom + 0.1f, railZ + 0.62f}, Colour({0.45f, 0.3f, 0.18f}));
    }

    // The stones waiting at the end of the gallery, and pieces of those already broken.
    if (index < 3) {
        const RenderMaterial rock = Textured(layer.rock, "stone", {0.8f, 0.8f});
        for (int i = 0; i < 7; ++i) {
            // Integer division and remainder make a grid of three deep: i = 5 is column 1, row 2,
            // and i = 6 starts column 2 alone. The jitter of up to 0.15 breaks the grid without
            // letting columns 0.62 apart change places.
            const float x = gx0 + 0.45f + 0.62f * static_cast<float>(i / 3) + 0.15f * Hash(i + index * 17);
            const float z = gz0 + 0.45f + 0.8f * static_cast<float>(i % 3) + 0.15f * Hash(i * 3 + index);
            const float size = 0.7f + 0.35f * Hash(i * 7 + index * 5);
            // The factor of 8 leaves room for seven stones per layer, so the numbers 0 to 22 don't
            // repeat between layers. The height grows with size, which keeps big and small stones
            // resting at a similar depth on the floor.
            out.push_back({"rock:" + std::to_string(i + index * 8), rock,
                           Trs(map({x, bottom + size * 0.36f, z}), glm::vec3(size), Hash(i + 40) * 6.28f)});
        }
        for (int i = 0; i < 5; ++i) {
            const float x = gx0 + 2.3f + 0.3f * static_cast<float>(i) + 0.1f * Hash(i + 90);
            const float z = gz0 + 1.7f + 0.6f * Hash(i * 5 + index * 3);
            const float size = 0.22f + 0.12f * Hash(i + index);
            out.push_back({"piece:" + std::to_string(i + index * 6), Colour(layer.rock * 0.95f),
                           Trs(map({x, bottom + 0.06f + size * 0.3f, z}), glm::vec3(size), Hash(i) * 6.28f, Hash(i + 3), 0.0f)});
        }
    }
    // A gem stone glinting in the second layer.
    if (index == 1) {
        RenderMaterial gem = Colour({0.35f, 0.85f, 0.95f}, 0.9f);
        gem.emission = {0.05f, 0.25f, 0.3f};
        // The constructor places the glints from these same offsets, so the sparkle and the stone
        // have to move together.
        const glm::vec3 at(gx0 + 0.55f, bottom, gz0 + 1.3f);
        Add(out, "rock:77", Textured({0.62f, 0.5f, 0.45f}, "stone"), Trs(map(at + glm::vec3(0, 0.4f, 0)), glm::vec3(1.0f)));
        // Three crystals lean apart: the tilt is -0.3, 0 and 0.3 radians and each one stands 0.06
        // higher than the last. The offset is added before mapping, so it is mirrored and turned
        // with the layer.
        for (int i = 0; i < 3; ++i)
            Add(out, "cone", gem,
                Trs(map(at + glm::vec3(-0.25f + 0.22f * static_cast<float>(i), 0.95f + 0.06f * static_cast<float>(i), 0.1f * static_cast<float>(i))),
                    {0.24f, 0.55f, 0.24f}, static_cast<float>(i), 0.3f * static_cast<float>(i - 1), 0.3f * static_cast<float>(i - 1)));
    }
    // Outcrops on the outer walls break the straight silhouette.
    const RenderMaterial outcrop = Textured(stone * 0.92f, "stone", {0.6f, 0.6f});
    for (int i = 0; i < 5; ++i) {
        const float size = 0.55f + 0.45f * Hash(index * 11 + i);
        const float along = -3.6f + 1.8f * static_cast<float>(i);
        const glm::vec3 onSide(HalfWidth + 0.05f, bottom + 0.6f + 1.6f * Hash(i + index * 2), along);
        const glm::vec3 onFront(along, bottom + 0.6f + 1.8f * Hash(i * 9 + index), HalfWidth + 0.05f);
        if (std::abs(along) > GalleryHalf + 0.4f)
            Add(out, ("rock:" + std::to_string(30 + i + index * 5)).c_str(), outcrop, Trs(map(onFront), glm::vec3(size, size * 0.8f, size * 0.7f), Hash(i) * 6.0f));
        // The limit is 1.8 - 0.6 = 1.2, so the rocks at -3.6, -1.8 and 0 are placed and those at
        // 1.8 and 3.6 are not. Numbers starting at 50 keep clear of the gallery stones, the gem's
        // 77 and the surface rocks from 90; a sixth layer would reach 77.
        if (along < gz0 - 0.6f)
            Add(out, ("rock:" + std::to_string(50 + i + index * 5)).c_str(), outcrop, Trs(map(onSide), glm::vec3(size * 0.7f, size * 0.8f, size), Hash(i + 7) * 6.0f));
    }
}

void MineDiorama::AddSurface(std::vector<MeshDraw>& out, float time) const
{
    // Grass cap with the shaft's mouth, a path of planks, the miners' house and the lift head.
    const RenderMaterial grass = Colour({0.55f, 0.78f, 0.36f});
    const RenderMaterial grassEdge = Colour({0.45f, 0.66f, 0.30f});
    // Four slabs surround the shaft because one slab can't have a hole. This one is centred at x =
    // -2.85 and 3.4 wide, so it spans -4.55 to -1.15, slightly over both the outer edge and the
    // shaft's rim. The tops lie at 0.32, the height the house stands on.
    Add(out, "roundedbox", grass, Trs({-(HalfWidth + ShaftHalf) * 0.5f, 0.15f, 0}, {HalfWidth - ShaftHalf + 0.1f, 0.34f, 2 * HalfWidth + 0.2f}));
    Add(out, "roundedbox", grass, Trs({(HalfWidth + ShaftHalf) * 0.5f, 0.15f, 0}, {HalfWidth - ShaftHalf + 0.1f, 0.34f, 2 * HalfWidth + 0.2f}));
    Add(out, "roundedbox", grass, Trs({0, 0.15f, -(HalfWidth + ShaftHalf) * 0.5f}, {2 * ShaftHalf + 0.2f, 0.34f, HalfWidth - ShaftHalf + 0.1f}));
    Add(out, "roundedbox", grass, Trs({0, 0.15f, (HalfWidth + ShaftHalf) * 0.5f}, {2 * ShaftHalf + 0.2f, 0.34f, HalfWidth - ShaftHalf + 0.1f}));
    Add(out, "box", grassEdge, Trs({0, -0.06f, 0}, {2 * HalfWidth + 0.12f, 0.12f, 2 * HalfWidth + 0.12f}));

    const RenderMaterial wood = Textured({0.72f, 0.48f, 0.28f}, "planks", {0.6f, 0.6f});
    const RenderMaterial darkWood = Textured({0.5f, 0.32f, 0.2f}, "planks");
    const RenderMaterial roof = Colour({0.85f, 0.32f, 0.24f}, 0.2f);
    // House, back left.
    const glm::vec3 house(-3.0f, 0.32f, 0.8f);
    Add(out, "box", wood, Trs(house + glm::vec3(0, 0.9f, 0), {2.6f, 1.8f, 2.2f}));
    // Rolling a square bar by 45 degrees about z turns an edge into the ridge, half a diagonal or
    // about 1.2 above its centre. The lower half disappears inside the house, and the length of
    // 2.5 overhangs the 2.2 deep walls by 0.15 at each end.
    Add(out, "box", roof, Trs(house + glm::vec3(0, 1.95f, 0), {1.7f, 1.7f, 2.5f}, 0, 0, 0.7853982f));
    // The front wall is at z = 1.1, so a panel 0.05 thick centred at 1.11 stands out by 0.035 and
    // doesn't fight with the wall's surface.
    Add(out, "box", darkWood, Trs(house + glm::vec3(0.3f, 0.55f, 1.11f), {0.6f, 1.1f, 0.05f}));
    RenderMaterial window = Colour({1.0f, 0.9f, 0.6f});
    window.emission = {0.5f, 0.4f, 0.15f};
    Add(out, "box", window, Trs(house + glm::vec3(-0.7f, 1.0f, 1.11f), {0.45f, 0.45f, 0.05f}), false);
    Add(out, "box", Colour({0.6f, 0.6f, 0.62f}), Trs(house + glm::vec3(0.8f, 2.4f, -0.4f), {0.35f, 0.9f, 0.35f}));

    // Lift head over the shaft: four posts, beams and a turning wheel.
    const RenderMaterial frame = Textured({0.66f, 0.42f, 0.24f}, "planks");
    for (float x : {-1.2f, 1.2f})
        for (float z : {-1.2f, 1.2f})
            Add(out, "box", frame, Trs({x, 1.5f, z}, {0.22f, 2.8f, 0.22f}));
    Add(out, "box", frame, Trs({0, 2.85f, -1.2f}, {2.7f, 0.25f, 0.25f}));
    Add(out, "box", frame, Trs({0, 2.85f, 1.2f}, {2.7f, 0.25f, 0.25f}));
    Add(out, "box", frame, Trs({0, 3.1f, 0}, {0.3f, 0.25f, 2.6f}));
    Add(out, "cylinder", Colour({0.62f, 0.62f, 0.66f}, 0.5f), Trs({0, 3.55f, 0}, {0.9f, 0.08f, 0.9f}, 0, 0, 1.5707963f));
    // A plain disc shows no rotation, so this bar supplies it. The wheel's axis lies along x after
    // its roll, hence the spin goes into pitch.
    Add(out, "box", Colour({0.9f, 0.7f, 0.2f}, 0.4f), Trs({0, 3.55f, 0}, {0.14f, 0.9f, 0.14f}, 0, time * 2.0f, 0));
    // Lift cage half way down, and its cable.
    const float cageY = -2.0f + 1.5f * std::sin(time * 0.6f);
    // The cable is centred between wheel and cage, and its y scale is half the distance because
    // the cylinder is treated as running from -1 to 1. At cageY = -2 the length is 5.55, the
    // centre 0.775 and the scale 2.775.
    Add(out, "cylinder", Colour({0.25f, 0.25f, 0.28f}), Trs({0, (3.55f + cageY) * 0.5f, 0}, {0.05f, (3.55f - cageY) * 0.5f, 0.05f}));
    Add(out, "box", Colour({0.85f, 0.62f, 0.2f}, 0.3f), Trs({0, cageY, 0}, {1.6f, 0.12f, 1.6f}));
    Add(out, "box", Colour({0.85f, 0.62f, 0.2f}, 0.3f), Trs({0, cageY + 1.3f, 0}, {1.6f, 0.12f, 1.6f}));

    // A conveyor across the top, its belt scrolling, carrying crates.
    RenderMaterial belt = Textured({0.36f, 0.36f, 0.4f}, "stripes", {1.0f, 3.0f});
    belt.textureOffset = {0.0f, -time * 0.6f};
    Add(out, "box", belt, Trs({2.9f, 0.55f, 0.2f}, {0.9f, 0.12f, 7.0f}));
    Add(out, "box", Colour({0.5f, 0.5f, 0.55f}), Trs({2.9f, 0.42f, 0.2f}, {1.0f, 0.16f, 7.1f}));
    for (int i = 0; i < 4; ++i) {
        // Each crate wraps from 3.5 back to -3.1, staying 0.2 inside the belt's ends at -3.3 and
        // 3.7. At time 0 the four sit at -3.1, -1.3, 0.5 and 2.3. A negative time would make fmod
        // negative and put crates off the belt.
        const float z = std::fmod(time * 1.8f + static_cast<float>(i) * 1.8f, 6.6f) - 3.1f;
        Add(out, "roundedbox", Textured({0.85f, 0.6f, 0.32f}, "planks"), Trs({2.9f, 0.86f, z}, glm::vec3(0.55f), 0.2f));
    }

    // Low-poly trees on the grass.
    const glm::vec3 trees[] = {{-3.7f, 0.3f, 3.6f}, {-3.8f, 0.3f, -2.2f}, {-1.0f, 0.3f, -3.8f}, {1.6f, 0.3f, -3.9f}, {3.8f, 0.3f, -3.7f}};
    for (int i = 0; i < 5; ++i) {
        const float s = 0.8f + 0.4f * Hash(i + 300);
        const glm::vec3 p = trees[i];
        // Heights and sizes both carry the factor s, from 0.8 to 1.2, so trunk and crowns stay
        // joined at each size.
        Add(out, "cylinder", Colour({0.5f, 0.33f, 0.2f}), Trs(p + glm::vec3(0, 0.35f * s, 0), glm::vec3(0.22f, 0.35f, 0.22f) * s));
        Add(out, "cone", Colour({0.32f, 0.62f, 0.32f}), Trs(p + glm::vec3(0, 1.2f * s, 0), glm::vec3(1.3f, 1.3f, 1.3f) * s, Hash(i) * 3.0f));
        Add(out, "cone", Colour({0.38f, 0.70f, 0.36f}), Trs(p + glm::vec3(0, 1.9f * s, 0), glm::vec3(0.95f, 1.1f, 0.95f) * s, Hash(i + 5) * 3.0f));
    }
    // Rocks scattered on the surface.
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p(-1.0f + 2.2f * Hash(i + 500), 0.4f, 2.2f + 1.8f * Hash(i + 600));
        Add(out, ("rock:" + std::to_string(90 + i)).c_str(), Textured({0.8f, 0.74f, 0.66f}, "stone"), Trs(p, glm::vec3(0.45f + 0.3f * Hash(i))));
    }
}

void MineDiorama::AddMiner(std::vector<MeshDraw>& out, const Miner& m, float time) const
{
    // The root holds place, facing and a scale of 1.2, so the parts below are measured from the
    // feet in unscaled units with the face towards +z. The head at 1.16 ends up about 1.39 above
    // the floor.
    const glm::mat4 root = Trs(m.base, glm::vec3(1.2f), m.facing);
    auto part = [&](const char* mesh, const RenderMaterial& mat, const glm::mat4& local) { Add(out, mesh, mat, root * local); };
    // Fill repeats this rate and phase factor to time the chips, so a change here has to be made
    // there as well.
    const float swing = std::sin(time * 7.0f + m.phase * 6.0f);
    const RenderMaterial skin = Colour({0.98f, 0.78f, 0.62f});
    const RenderMaterial trousers = Colour({0.28f, 0.3f, 0.42f});
    const RenderMaterial helmet = Colour({1.0f, 0.78f, 0.15f}, 0.7f);
    part("capsule", trousers, Trs({-0.13f, 0.26f, 0}, {0.17f, 0.14f, 0.17f}));
    part("capsule", trousers, Trs({0.13f, 0.26f, 0}, {0.17f, 0.14f, 0.17f}));
    part("capsule", Colour(m.shirt), Trs({0, 0.68f, 0}, {0.46f, 0.24f, 0.36f}));
    part("sphere", skin, Trs({0, 1.16f, 0.02f}, glm::vec3(0.4f)));
    part("sphere", helmet, Trs({0, 1.27f, 0.0f}, {0.46f, 0.26f, 0.46f}));
    part("cylinder", helmet, Trs({0, 1.25f, 0.02f}, {0.52f, 0.02f, 0.52f}));
    RenderMaterial lamp = Colour({1.0f, 0.95f, 0.7f});
    lamp.emission = {0.6f, 0.55f, 0.3f};
    part("sphere", lamp, Trs({0, 1.3f, 0.22f}, glm::vec3(0.1f)));
    part("sphere", Colour({0.2f, 0.15f, 0.12f}), Trs({-0.08f, 1.18f, 0.19f}, glm::vec3(0.05f)));
    part("sphere", Colour({0.2f, 0.15f, 0.12f}), Trs({0.08f, 1.18f, 0.19f}, glm::vec3(0.05f)));
    // Both arms hold the pickaxe and swing it from over the head down to the stone.
    const float angle = -0.6f + 1.1f * swing;
    // The shoulder is the shared pivot: arms, handle and head are all placed relative to it, so
    // they swing as one rigid piece.
    const glm::mat4 shoulder = Trs({0, 0.86f, 0.1f}, glm::vec3(1.0f), 0, angle);
    for (float x : {-0.2f, 0.2f})
        part("capsule", Colour(m.shirt * 0.9f), shoulder * Trs({x, 0, 0.16f}, {0.12f, 0.14f, 0.12f}, 0, 1.5707963f));
    const RenderMaterial handle = Colour({0.62f, 0.4f, 0.22f});
    const RenderMaterial steel = Colour({0.75f, 0.78f, 0.84f}, 0.8f);
    part("cylinder", handle, shoulder * Trs({0, 0.05f, 0.45f}, {0.05f, 0.32f, 0.05f}, 0, 1.2f));
    part("box", steel, shoulder * Trs({0, 0.22f, 0.72f}, {0.07f, 0.5f, 0.09f}, 0, 0.3f));
    part("cone", steel, shoulder * Trs({0, 0.5f, 0.78f}, {0.09f, 0.16f, 0.09f}, 0, 0.3f));
}

void MineDiorama::AddCart(std::vector<MeshDraw>& out, float time) const
{
    // A cart of gold ore on the top gallery's rails; the gold's sheen runs across it.
    const Layer& layer = _layers[0];
    const float bottom = layer.top - layer.height;
    const float x = 1.6f + 0.25f * std::sin(time * 0.8f);
    const glm::vec3 along = Map({1, 0, 0}, layer);
    // The cart is modelled with its length along z, and this yaw lines it up with the gallery.
    // Taking both position and direction through Map keeps it on the rails if the first layer's
    // face or side changes.
    const glm::mat4 root = Trs(Map({x, bottom + 0.14f, HalfWidth - GalleryDepth + 0.9f}, layer), glm::vec3(1.0f), std::atan2(along.x, along.z));
    const RenderMaterial body = Textured({0.55f, 0.58f, 0.64f}, "planks", {0.6f, 0.6f});
    Add(out, "roundedbox", body, root * Trs({0, 0.42f, 0}, {0.95f, 0.5f, 1.2f}));
    for (float wx : {-0.5f, 0.5f})
        for (float wz : {-0.38f, 0.38f})
            Add(out, "cylinder", Colour({0.3f, 0.3f, 0.34f}, 0.5f), root * Trs({wx, 0.16f, wz}, {0.32f, 0.05f, 0.32f}, 0, 0, 1.5707963f));
    RenderMaterial gold = Textured({1, 1, 1}, "gold");
    gold.textureOffset = {time * 0.35f, 0.0f};
    gold.gloss = 0.85f;
    gold.emission = {0.12f, 0.08f, 0.0f};
    for (int i = 0; i < 5; ++i)
        out.push_back({"piece:" + std::to_string(40 + i), gold,
                       root * Trs({-0.25f + 0.25f * static_cast<float>(i % 3), 0.72f + 0.06f * static_cast<float>(i / 3), -0.3f + 0.3f * static_cast<float>(i / 2)},
                                  glm::vec3(0.36f), Hash(i) * 6.0f)});
}

void MineDiorama::Fill(RenderFrame& frame, float time, float dt, float particleDensity)
{
    // The camera sways by 0.04 radians around 45 degrees, so both faces with galleries stay in
    // view. A full orbit would show the plain back walls.
    const float orbit = 0.785f + 0.04f * std::sin(time * 0.15f);
    const glm::vec3 target(0.0f, -3.9f, 0.0f);
    const glm::vec3 eye = target + glm::vec3(std::sin(orbit) * 27.0f, 9.5f, std::cos(orbit) * 27.0f);
    frame.camera = RenderCamera::LookAt(eye, target, 44.0f);
    frame.camera.nearPlane = 1.0f;
    frame.camera.farPlane = 200.0f;
    frame.sky.top = {0.33f, 0.6f, 0.92f};
    frame.sky.bottom = {0.99f, 0.87f, 0.68f};
    frame.light.direction = glm::normalize(glm::vec3(-0.35f, -1.0f, -0.55f));
    frame.light.color = {1.0f, 0.92f, 0.78f};
    frame.light.intensity = 0.95f;
    frame.ambient.sky = {0.52f, 0.55f, 0.66f};
    frame.ambient.ground = {0.40f, 0.30f, 0.24f};
    frame.fog.color = {0.98f, 0.86f, 0.70f};
    // The eye is about 28.6 from its target, so fog begins just behind the middle of the column
    // and leaves the near faces clear.
    frame.fog.start = 30.0f;
    frame.fog.end = 90.0f;
    frame.shadows.centre = {0.0f, -3.0f, 0.0f};
    frame.shadows.radius = 11.0f;
    frame.shadows.strength = 0.65f;
    frame.time = time;

    auto& meshes = frame.meshes;
    for (std::size_t i = 0; i < _layers.size(); ++i)
        AddLayer(meshes, _layers[i], static_cast<int>(i));
    AddSurface(meshes, time);
    for (const Miner& m : _miners)
        AddMiner(meshes, m, time);
    AddCart(meshes, time);
    // The bottom of the column and its underside.
    Add(meshes, "box", Colour({0.42f, 0.26f, 0.24f}), Trs({0, -12.6f, 0}, {2 * HalfWidth, 1.2f, 2 * HalfWidth}));

    // Each miner's pickaxe meets the stone once per swing: chips and a puff of dust.
    for (std::size_t i = 0; i < _miners.size(); ++i) {
        // This is the same angle that AddMiner feeds to its sine; before is its value one step
        // earlier.
        const float phase = time * 7.0f + _miners[i].phase * 6.0f;
        const float before = phase - dt * 7.0f;
        const float hitPhase = 1.5707963f * 3.0f;
        // The floors differ only when the step crossed 3/2 pi plus a whole number of turns, so no
        // flag is needed. For the first miner at 60 steps a second, frame 40 has phase 4.67 and
        // frame 41 has 4.78, with 4.71 between them, so frame 41 bursts. A dt of 0 never fires,
        // and a step over several swings fires once.
        if (std::floor((before - hitPhase) / 6.2831853f) != std::floor((phase - hitPhase) / 6.2831853f)) {
            _chips[i].Burst();
            _dust[i].Burst(3);
        }
        _chips[i].SetDensity(particleDensity);
        _dust[i].SetDensity(particleDensity);
        _chips[i].Update(dt);
        _dust[i].Update(dt);
        _chips[i].AppendTo(frame.particles);
        _dust[i].AppendTo(frame.particles);
    }
    // Every couple of seconds the front miner is paid: coins, stars and the earning pop-up.
    const Miner& paid = _miners[1];
    const glm::vec3 head = paid.base + glm::vec3(0, 1.9f, 0);
    // _lastBurst starts at -10, so the first payment comes at time 0 without waiting.
    if (time - _lastBurst > 2.5f) {
        _lastBurst = time;
        _coins.position = head;
        _stars.position = head;
        _coins.Burst();
        _stars.Burst();
    }
    for (ParticleEmitter* e : {&_coins, &_stars, &_glints, &_tap}) {
        e->SetDensity(particleDensity);
        e->Update(dt);
        e->AppendTo(frame.particles);
    }
    // Taken after the reset above, so the age is 0 in the frame of a new payment and the pop-up
    // starts again from its lowest point.
    const float age = time - _lastBurst;
    WorldText popup;
    popup.text = "+520";
    popup.icon = "coin";
    popup.position = head + glm::vec3(0, 0.4f + age * 0.6f, 0);
    popup.size = 0.7f;
    popup.minPixels = 18.0f;
    // Opaque until an age of 1.4, then fading to nothing at 2.4, just before the next payment
    // after 2.5 moves the text back down. Outline and shadow use the same alpha so they vanish
    // with it.
    popup.color = {1.0f, 0.93f, 0.45f, std::clamp(2.4f - age, 0.0f, 1.0f)};
    popup.outlineWidth = 3.0f;
    popup.outlineColor = {0.45f, 0.22f, 0.05f, popup.color.a};
    popup.shadow.blur = 3.0f;
    popup.shadow.offset = {0.0f, 3.0f};
    popup.shadow.color = {0.0f, 0.0f, 0.0f, 0.35f * popup.color.a};
    frame.texts.push_back(popup);
}

} // namespace strata
