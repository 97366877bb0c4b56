/*
 * Turns recorded UI commands into vertices, indices and batches without a GPU, and checks the
 * numbers that come out. The geometry and canvas scale helpers are tested first, as plain
 * functions of rectangles and sizes. The tessellator tests then fill a UiDrawList, append it to an
 * empty UiMesh at a given scale and read back positions, colours, modes and scissors. They share
 * one baked font and icon atlas, while lists and meshes are made afresh in each test. Quads take
 * four vertices and six indices, so the fixed vertex offsets in the checks depend on draw order.
 */
#include "engine/log/Debug.h"
#include "render/CanvasScaler.h"
#include "render/UiGeometry.h"
#include "render/UiTessellator.h"

#include <gtest/gtest.h>

using namespace strata;

namespace {

struct Fixture {
    Font font;
    IconAtlas icons;
    Fixture() {
        font.LoadFile(STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf");
        icons.Build(64);
    }
};

// Built on first use and shared by the tests after it, since baking the font and icons again for
// each would only cost time.
Fixture& Shared() {
    static Fixture f;
    return f;
}

// The box around a run of vertices, used to look at one quad by its first vertex. The range must
// lie within the mesh, and a count of zero gives a rectangle with negative size.
UiRect Bounds(const UiMesh& mesh, std::size_t firstVertex, std::size_t count) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t i = firstVertex; i < firstVertex + count; ++i) {
        lo = glm::min(lo, mesh.vertices[i].position);
        hi = glm::max(hi, mesh.vertices[i].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

TEST(UiGeometryTest, RadiusIsClampedToHalfTheShortSide) {
    struct Case {
        UiRect rect;
        float radius, expected;
    };
    // The limit is half the shorter side: 100 by 40 allows 20, so 50 becomes 20, and 30 by 200
    // allows 15. Negative radii and boxes without width end at 0.
    for (const Case& c : {Case{{0, 0, 100, 40}, 10, 10}, Case{{0, 0, 100, 40}, 50, 20}, Case{{0, 0, 30, 200}, 99, 15},
                          Case{{0, 0, 100, 40}, -5, 0}, Case{{0, 0, 0, 40}, 10, 0}})
        EXPECT_EQ(UiGeometry::ClampRadius(c.rect, c.radius), c.expected);
}

TEST(UiGeometryTest, RoundedBoxDistanceMatchesTheShape) {
    const glm::vec2 half(50, 20);
    struct Case {
        glm::vec2 p;
        float radius, expected;
    };
    // Distances are negative inside and positive outside. For the rounded corner the arc's centre
    // is (40, 10), which lies sqrt(200) = 14.14 from (50, 20); less the radius of 10 that leaves
    // 4.14.
    const Case cases[] = {
        {{0, 0}, 0, -20},                            // centre: as deep as the nearest edge
        {{50, 0}, 10, 0},                            // on a straight edge
        {{60, 0}, 10, 10},                           // outside that edge
        {{50, 20}, 0, 0},                            // a sharp corner is on the shape
        {{50, 20}, 10, 10 * (std::sqrt(2.0f) - 1)},  // a rounded one cuts that corner off
        {{40, 10}, 10, -10},                         // the centre of the corner's arc
    };
    for (const Case& c : cases) EXPECT_NEAR(UiGeometry::RoundedBoxDistance(c.p, half, c.radius), c.expected, 1e-4f);
}

TEST(UiGeometryTest, QuadsCoverEdgesShadowsAndFills) {
    const UiRect r{10, 20, 100, 50};
    const UiRect aa = UiGeometry::BoxQuad(r);
    // The quad reaches one pixel past the box on each side, 10 to 9 and 110 to 111, which gives
    // the soft edge somewhere to be drawn.
    EXPECT_EQ(aa.x, 9);
    EXPECT_EQ(aa.Right(), 111);
    const UiRect shadow = UiGeometry::ShadowQuad(r, {0, 8}, 2, 12);
    // The shadow must reach 2 + 12 = 14 past the box, plus the offset of 8 below: to x = -4 or
    // less and y = 92 or more. These are bounds, so a larger quad also passes.
    EXPECT_LE(shadow.x, r.x - 14);
    EXPECT_GE(shadow.Bottom(), r.Bottom() + 8 + 14);
    const UiRect h = UiGeometry::FillPart(r, false, 0.25f);
    EXPECT_EQ(h.x, 10);
    EXPECT_EQ(h.width, 25);
    // A vertical fill grows from the bottom, so the bottom edge stays at 70 and the top moves down
    // to 45.
    const UiRect v = UiGeometry::FillPart(r, true, 0.5f);
    EXPECT_EQ(v.Bottom(), r.Bottom());
    EXPECT_EQ(v.height, 25);
    // Amounts outside 0 to 1 are clamped, so the fill neither leaves the box nor turns inside out.
    EXPECT_EQ(UiGeometry::FillPart(r, false, 3.0f).width, 100);
    EXPECT_EQ(UiGeometry::FillPart(r, false, -1.0f).width, 0);
    const UiRect sq = UiGeometry::FitSquare({0, 0, 200, 100});
    EXPECT_EQ(sq.width, 100);
    EXPECT_EQ(sq.x, 50);
}

TEST(CanvasScalerTest, KeepsThePortraitReference) {
    const CanvasScaler scaler;
    EXPECT_FLOAT_EQ(scaler.Scale({1080, 1920}), 1.0f);
    EXPECT_FLOAT_EQ(scaler.Scale({540, 960}), 0.5f);
    const glm::vec2 canvas = scaler.CanvasSize({1080, 1080});
    EXPECT_GT(canvas.x, 1080.0f);  // a square screen shows a wider, shorter canvas
    EXPECT_LT(canvas.y, 1920.0f);
    // A screen without area has no meaningful scale. It gets 1 instead of 0, which would be a bad
    // divisor.
    EXPECT_FLOAT_EQ(scaler.Scale({0, 100}), 1.0f);
}

TEST(UiTessellatorTest, BoxesScaleToTheFramebufferWithTheirShadowFirst) {
    UiTessellator t(Shared().font, Shared().icons);
    UiDrawList list;
    // Rect returns a reference to the recorded command for further settings. Finish with it before
    // adding another command, as that may move the stored ones.
    UiRoundedRect& box = list.Rect({100, 200, 300, 100}, {1, 0, 0, 1}, 500);
    box.shadow.blur = 10;
    UiMesh mesh;
    t.Append(list, 0.5f, mesh);
    // One quad for the shadow and one for the face. The shadow has to come first, because later
    // quads are drawn over earlier ones.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    ASSERT_EQ(mesh.batches.size(), 1u);
    EXPECT_FALSE(mesh.batches[0].clipped);
    EXPECT_EQ(mesh.vertices[0].params.x, static_cast<float>(UiMode::Shadow));
    EXPECT_EQ(mesh.vertices[4].params.x, static_cast<float>(UiMode::Box));
    const UiRect face = Bounds(mesh, 4, 4);
    // At scale 0.5 the box starts at 50 and is 150 wide; the one-pixel edge makes that 49 and 152.
    // The edge is added after scaling, so it stays one pixel at any scale.
    EXPECT_EQ(face.x, 49);
    EXPECT_EQ(face.width, 152);
    // Half size and the radius (clamped to half the height) are in framebuffer pixels.
    EXPECT_EQ(mesh.vertices[4].shape, glm::vec4(75, 25, 25, 0));
    EXPECT_EQ(mesh.vertices[4].color, glm::u8vec4(255, 0, 0, 255));
}

TEST(UiTessellatorTest, GradientsRunTopToBottomAndFillsCutTheQuad) {
    UiTessellator t(Shared().font, Shared().icons);
    UiDrawList list;
    UiRoundedRect& bar = list.Rect({0, 0, 200, 20}, {1, 1, 1, 1});
    bar.colorBottom = glm::vec4(0, 0, 0, 1);
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.5f;
    UiRoundedRect& empty = list.Rect({0, 40, 200, 20}, {1, 1, 1, 1});
    empty.fill = UiFill::Vertical;
    empty.fillAmount = 0.0f;
    UiMesh mesh;
    t.Append(list, 1.0f, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);  // the empty fill draws nothing
    // The cut side ends exactly at 100, without the extra pixel that the outer edges get.
    EXPECT_EQ(Bounds(mesh, 0, 4).Right(), 100);
    EXPECT_EQ(mesh.vertices[0].color, glm::u8vec4(255));
    EXPECT_EQ(mesh.vertices[2].color, glm::u8vec4(0, 0, 0, 255));
    // Local coordinates still measure the whole bar, so its rounded ends stay where they were.
    EXPECT_EQ(mesh.vertices[0].local.x, -101);
    // Local x is measured from the middle of the whole bar, at 100: the left edge with its extra
    // pixel is -1 - 100 = -101, and the cut is 100 - 100 = 0.
    EXPECT_EQ(mesh.vertices[1].local.x, 0);
}

TEST(UiTessellatorTest, ClipsNestIntoScissoredBatches) {
    UiTessellator t(Shared().font, Shared().icons);
    UiDrawList list;
    list.Rect({0, 0, 10, 10}, glm::vec4(1));
    list.PushClip({0, 0, 100, 100});
    list.Rect({0, 0, 10, 10}, glm::vec4(1));
    list.PushClip({50, 50, 100, 100});
    list.Rect({0, 0, 10, 10}, glm::vec4(1));
    list.PopClip();
    list.PopClip();
    list.Rect({0, 0, 10, 10}, glm::vec4(1));
    UiMesh mesh;
    t.Append(list, 2.0f, mesh);
    // The first and last rectangles are both unclipped but stay in separate batches; joining them
    // would change the draw order.
    ASSERT_EQ(mesh.batches.size(), 4u);
    EXPECT_FALSE(mesh.batches[0].clipped);
    EXPECT_TRUE(mesh.batches[1].clipped);
    EXPECT_EQ(mesh.batches[1].scissor.width, 200);
    EXPECT_TRUE(mesh.batches[2].clipped);
    // The inner clip covers 50 to 150 and the outer 0 to 100, so 50 to 100 is left. Scissors are
    // in framebuffer pixels, which at scale 2 gives x = 100 and width 100.
    EXPECT_EQ(mesh.batches[2].scissor.x, 100);  // inner clip meets the outer one
    EXPECT_EQ(mesh.batches[2].scissor.width, 100);
    EXPECT_FALSE(mesh.batches[3].clipped);
    std::uint32_t total = 0;
    // The batches must cover the index buffer in order, without gaps or overlap, or some triangles
    // would be lost or drawn twice.
    for (const UiBatch& b : mesh.batches) {
        EXPECT_EQ(b.firstIndex, total);
        total += b.indexCount;
    }
    EXPECT_EQ(total, mesh.indices.size());
}

TEST(UiTessellatorTest, BadInputIsLoggedAndSkipped) {
    auto ring = std::make_shared<RingSink>();
    // Added before the list is filled, so messages from recording and from tessellating are both
    // caught.
    Debug::AddSink(ring);
    UiTessellator t(Shared().font, Shared().icons);
    UiDrawList list;
    list.PopClip();
    list.Image({0, 0, 10, 10}, "no-such-icon");
    list.Image({0, 0, 10, 10}, "no-such-icon");
    list.Image({0, 0, 0, 10}, "coin");
    list.Text("", {0, 0, 10, 10}, 20);
    UiMesh mesh;
    t.Append(list, 1.0f, mesh);
    Debug::RemoveSink(ring);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.batches.empty());
    EXPECT_TRUE(ring->Contains("UI: clip popped without a matching push"));
    // The bad icon is drawn twice but logged once, which keeps a mistake in a screen from filling
    // the log on every frame.
    int unknown = 0;
    for (const LogLine& line : ring->Since(0)) unknown += line.text == "UI: unknown icon \"no-such-icon\"";
    EXPECT_EQ(unknown, 1);
}

TEST(UiTessellatorTest, IconsUseTheirAtlasRegionAndTextOneQuadPerGlyph) {
    UiTessellator t(Shared().font, Shared().icons);
    UiDrawList list;
    list.Image({0, 0, 200, 100}, "coin");
    UiText& text = list.Text("1.5 K", {0, 0, 400, 100}, 40);
    text.shadow.offset = {0, 4};
    UiMesh mesh;
    t.Append(list, 1.0f, mesh);
    const IconRegion* coin = Shared().icons.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(mesh.vertices[0].uv, coin->uv0);
    EXPECT_EQ(mesh.vertices[2].uv, coin->uv1);
    EXPECT_EQ(Bounds(mesh, 0, 4).width, 100);  // square icons keep their aspect
    // Four visible glyphs, each drawn as shadow and face; the space draws nothing.
    EXPECT_EQ(mesh.vertices.size(), 4u + 2 * 4 * 4);
    EXPECT_EQ(mesh.vertices[4].params.x, static_cast<float>(UiMode::Text));
}
