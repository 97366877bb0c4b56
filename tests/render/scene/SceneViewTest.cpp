// The scene view against a hand-made engine scene: where things land on screen, what their
// surfaces become, which objects are left out, and the light, sky and fog.
#include "engine/graphics/Graphics.h"
#include "render/Renderer.h"
#include "render/scene/SceneConvert.h"
#include "render/scene/SceneOcclusion.h"
#include "render/scene/SceneView.h"
#include "tests/engine/core/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace strata::test {
namespace {

// Builds small engine scenes, runs SceneView::Fill on them and compares the resulting RenderFrame
// with what the scene holds. The engine's z axis points the other way from the renderer's, so
// expected positions and directions have their z negated. View and frame live for a whole test,
// and a second Fill after a change shows that the frame follows the scene instead of keeping old
// entries. Meshes and texts are checked by index in the order the objects were made. One test
// without the fixture calls SceneOcclusion::Hidden directly on hand-made matrices.
class SceneViewTest : public EngineTest {
protected:
    // The skybox and the materials are static and would leak into the next test. The skybox may
    // point at a material from Materials::Get, so it is dropped before the materials are cleared.
    ~SceneViewTest() override {
        RenderSettings::skybox = nullptr;
        Materials::Clear();
    }

    Camera* MakeCamera(Vector3 position, Vector3 euler) {
        GameObject* go = engine.CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        go->transform.localPosition = position;
        go->transform.SetLocalEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    MeshRenderer* MakeMesh(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->transform.localPosition = position;
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->mesh = "box";
        return mesh;
    }
    void Fill(float dt = 1.0f / 30.0f) { view.Fill(engine, frame, dt, 1.0f); }
    // Where the centre of the n-th drawn mesh lands on a 1000 x 1000 screen (y down).
    glm::vec2 OnScreen(std::size_t n) {
        glm::vec2 at(-1.0f);
        // The fourth column of a glm matrix is its translation, which here is the mesh's centre in
        // renderer space. The y of the result runs downward, so a smaller y is higher on the
        // screen.
        EXPECT_TRUE(Renderer::WorldToScreen(frame.camera, glm::vec3(frame.meshes.at(n).model[3]), {1000, 1000}, at));
        return at;
    }

    SceneView view;
    RenderFrame frame;
};

// Both flags are compared for equality, so false demands the other half and is not a "don't care".
// An object level with an unpitched camera lands on the middle row, y = 500, and counts as not
// above because the comparison is strict.
struct Placement {
    const char* what;
    Vector3 cameraEuler;
    Vector3 object;
    bool right;  // lands on the right half of the screen
    bool above;  // lands on the upper half
};

TEST_F(SceneViewTest, ObjectsLandWhereTheEngineCameraSeesThem) {
    // In the pitched case the view axis has dropped to y = -10 * tan(30°), about -5.8, at z = 10.
    // The object at y = -8 is therefore below it. The x of 0.5 in two rows keeps the object
    // clearly off the vertical centre line.
    const Placement cases[] = {
        {"ahead and right", {0, 0, 0}, {3, 0, 10}, true, false},
        {"ahead and left", {0, 0, 0}, {-3, 0, 10}, false, false},
        {"ahead and up", {0, 0, 0}, {0.5f, 3, 10}, true, true},
        // Turned to look along +x, the engine's right is -z.
        {"turned right, object at -z", {0, 90, 0}, {10, 0, -3}, true, false},
        {"turned right, object at +z", {0, 90, 0}, {10, 0, 3}, false, false},
        // Looking down 30 degrees, a point on the view axis's lower side is low on screen.
        {"pitched down, below the axis", {30, 0, 0}, {0.5f, -8, 10}, true, false},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so the last case's camera and object must be gone at once. A
        // leftover camera tagged MainCamera could be picked instead of the new one, and a leftover
        // mesh would break the count.
        for (GameObject* root : engine.activeScene()->GetRootGameObjects()) engine.DestroyImmediate(root);
        MakeCamera({0, 0, 0}, c.cameraEuler);
        MakeMesh("Thing", c.object);
        Fill();
        // Has to hold before OnScreen(0), which would throw on an empty list.
        ASSERT_EQ(frame.meshes.size(), 1u);
        const glm::vec2 at = OnScreen(0);
        EXPECT_EQ(at.x > 500.0f, c.right) << at.x;
        EXPECT_EQ(at.y < 500.0f, c.above) << at.y;
    }
}

TEST_F(SceneViewTest, WorldMatricesFollowTheHierarchyAndFlipZ) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer* parent = MakeMesh("Parent", {1, 2, 3});
    // A turn combined with uneven scale makes the order of multiplication matter. A child matrix
    // that skipped the parent or was composed the wrong way round would differ from the expected
    // one.
    parent->transform->localRotation = math::Euler(0, 40, 10);
    parent->transform->localScale = {2, 1, 0.5f};
    MeshRenderer* child = MakeMesh("Child", {0.5f, -1, 2}, parent->transform);
    child->transform->localRotation = math::Euler(25, 0, 0);
    Fill();
    ASSERT_EQ(frame.meshes.size(), 2u);
    // Fill must agree with SceneConvert::Model applied to the child's world matrix. Since that
    // alone would not notice an error inside Model, the z flip is checked again below against the
    // plain world position.
    const glm::mat4 expected = SceneConvert::Model(child->transform->localToWorldMatrix());
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(frame.meshes[1].model[c][r], expected[c][r], 1e-5f);
    const glm::vec3 world = child->transform->position();
    EXPECT_NEAR(frame.meshes[1].model[3].z, -world.z, 1e-5f);
    // Two flips keep the winding: the determinant keeps its sign.
    EXPECT_GT(glm::determinant(frame.meshes[1].model), 0.0f);
}

TEST_F(SceneViewTest, SurfacesCarryTheMaterialTintedByTheRenderer) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    Material* stone = Materials::Get("Stone");
    // These channels are exact in binary, as are those of the tint below, so their product can be
    // compared without a tolerance.
    stone->color = {0.5f, 0.25f, 1.0f, 1.0f};
    stone->mainTexture = "stone";
    stone->mainTextureOffset = {0.25f, 0.5f};
    stone->mainTextureScale = {2, 3};
    stone->emission = {0.1f, 0.2f, 0.3f, 1};
    stone->glossiness = 0.7f;
    MeshRenderer* a = MakeMesh("A", {0, 0, 0});
    a->material = stone;
    a->tint = {1, 1, 0.5f, 0.5f};
    a->mesh = "roundedBox";
    MeshRenderer* b = MakeMesh("B", {1, 0, 0});
    b->tint = {0.2f, 0.4f, 0.6f, 1};
    b->mesh = "rock:12";
    Fill();
    ASSERT_EQ(frame.meshes.size(), 2u);
    const RenderMaterial& m = frame.meshes[0].material;
    // The mesh name arrives in lower case, so "roundedBox" and "roundedbox" name the same mesh.
    EXPECT_EQ(frame.meshes[0].mesh, "roundedbox");
    // Material colour times tint, channel by channel: 0.5 * 1, 0.25 * 1, 1 * 0.5, and alpha 1 *
    // 0.5. The alpha of 0.5 is also what takes the shadow away below.
    EXPECT_EQ(m.color, glm::vec4(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(m.texture, "stone");
    EXPECT_EQ(m.textureOffset, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.textureScale, glm::vec2(2, 3));
    EXPECT_EQ(m.emission, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(m.gloss, 0.7f);
    EXPECT_FALSE(frame.meshes[0].castShadow);  // see-through
    // No material: the tint alone, untextured.
    EXPECT_EQ(frame.meshes[1].mesh, "rock:12");
    EXPECT_EQ(frame.meshes[1].material.color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_TRUE(frame.meshes[1].material.texture.empty());
    EXPECT_TRUE(frame.meshes[1].castShadow);

    // The golden look is a change of the shared material; the next frame shows it.
    stone->mainTexture = "gold";
    Fill();
    EXPECT_EQ(frame.meshes[0].material.texture, "gold");
}

TEST_F(SceneViewTest, HiddenThingsAreLeftOut) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    // Six objects, each of the other five left out for its own reason. All sit at the same spot,
    // so position cannot be what hides them.
    MakeMesh("Shown", {0, 0, 0});
    MakeMesh("Invisible", {0, 0, 0})->visible = false;
    MakeMesh("Disabled", {0, 0, 0})->SetEnabled(false);
    MeshRenderer* inactiveParent = MakeMesh("InactiveParent", {0, 0, 0});
    // This object stays active itself and is hidden only through its parent, so the check has to
    // look up the hierarchy.
    MakeMesh("UnderInactive", {0, 0, 0}, inactiveParent->transform);
    inactiveParent->gameObject->SetActive(false);
    MakeMesh("NoMesh", {0, 0, 0})->mesh.clear();
    Fill();
    ASSERT_EQ(frame.meshes.size(), 1u);

    // The list shrinks and grows again with the scene.
    inactiveParent->gameObject->SetActive(true);
    Fill();
    // Shown, the parent and its child. The invisible, the disabled and the meshless object stay
    // out.
    EXPECT_EQ(frame.meshes.size(), 3u);
}

TEST_F(SceneViewTest, PrefersTheCameraTaggedMain) {
    // Made before the main camera and given another field of view, so taking the first camera
    // found would fail the checks below.
    GameObject* other = engine.CreateGameObject("Other");
    other->transform.localPosition = {5, 5, 5};
    other->AddComponent<Camera>()->fieldOfView = 30.0f;
    Camera* main = MakeCamera({1, 2, 3}, {0, 0, 0});
    main->fieldOfView = 50.0f;
    main->nearClipPlane = 0.5f;
    main->farClipPlane = 250.0f;
    Fill();
    EXPECT_TRUE(view.hadCamera());
    EXPECT_FLOAT_EQ(frame.camera.fieldOfView, 50.0f);
    EXPECT_EQ(frame.camera.position, glm::vec3(1, 2, -3));
    EXPECT_FLOAT_EQ(frame.camera.nearPlane, 0.5f);
    EXPECT_FLOAT_EQ(frame.camera.farPlane, 250.0f);
    EXPECT_TRUE(frame.shadows.enabled);
}

TEST_F(SceneViewTest, LightSkyAndFogComeFromTheScene) {
    MakeCamera({0, 0, -10}, {0, 0, 0})->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform.SetLocalEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 0.8f;
    Fill();
    EXPECT_NEAR(frame.light.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(frame.light.color, glm::vec3(1, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(frame.light.intensity, 0.8f);
    // Without a sky material the camera's background is the sky.
    EXPECT_EQ(frame.sky.top, glm::vec3(0.2f, 0.4f, 0.6f));

    // A light pointing along +z travels along the renderer's -z.
    sun->transform.SetLocalEulerAngles({0, 0, 0});
    Material* sky = Materials::Get("Sky");
    // The material's colour becomes the top of the sky and its emission the bottom.
    sky->color = {0.1f, 0.3f, 0.8f, 1};
    sky->emission = {0.9f, 0.8f, 0.7f, 1};
    RenderSettings::skybox = sky;
    Fill();
    EXPECT_NEAR(frame.light.direction.z, -1.0f, 1e-5f);
    EXPECT_EQ(frame.sky.top, glm::vec3(0.1f, 0.3f, 0.8f));
    EXPECT_EQ(frame.sky.bottom, glm::vec3(0.9f, 0.8f, 0.7f));
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_FLOAT_EQ(frame.fog.start, RenderSettings::fogStart);
    EXPECT_FLOAT_EQ(frame.fog.end, RenderSettings::fogEnd);
}

TEST_F(SceneViewTest, WorldTextsFloatWhereTheirObjectIs) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* pop = engine.CreateGameObject("PopUp");
    pop->transform.localPosition = {1, 2, 3};
    pop->transform.localScale = {2, 2, 2};
    auto* text = pop->AddComponent<TextMesh>();
    text->text = "+12";
    text->characterSize = 0.4f;
    text->color = {1, 0.9f, 0.3f, 0.5f};
    // A text component with no text gives no entry, so the list below holds one text, not two.
    engine.CreateGameObject("Empty")->AddComponent<TextMesh>();
    Fill();
    ASSERT_EQ(frame.texts.size(), 1u);
    EXPECT_EQ(frame.texts[0].text, "+12");
    EXPECT_EQ(frame.texts[0].position, glm::vec3(1, 2, -3));
    // The character size is multiplied by the object's scale: 0.4 * 2 = 0.8.
    EXPECT_FLOAT_EQ(frame.texts[0].size, 0.8f);
    EXPECT_EQ(frame.texts[0].color, glm::vec4(1, 0.9f, 0.3f, 0.5f));
}

TEST_F(SceneViewTest, TextsBehindSolidMeshesAreLeftOut) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer* wall = MakeMesh("Wall", {0, 0, 0});
    // With a box one unit wide, the wall reaches 2 to each side and its near face is at z = -0.1.
    // The label at z = -0.12 floats just in front of that face and must not count as covered. The
    // line of sight to "beside" passes the wall's plane at x = 3 * 10 / 13, about 2.3, just
    // outside its edge.
    wall->transform->localScale = {4, 4, 0.2f};
    auto label = [&](const char* text, Vector3 at) {
        GameObject* go = engine.CreateGameObject(text);
        go->transform.localPosition = at;
        go->AddComponent<TextMesh>()->text = text;
    };
    label("behind", {0, 0, 3});
    label("in front", {0, 0, -1});
    label("on the face", {0, 0, -0.12f});
    label("beside", {3, 0, 3});
    Fill();
    std::vector<std::string> shown;
    for (const WorldText& t : frame.texts) shown.push_back(t.text);
    // Compares the order too: texts that remain keep the order in which their objects were made.
    EXPECT_EQ(shown, (std::vector<std::string>{"in front", "on the face", "beside"}));

    // A see-through wall hides nothing.
    wall->tint.a = 0.5f;
    Fill();
    EXPECT_EQ(frame.texts.size(), 4u);
}

TEST_F(SceneViewTest, GroundInTheWayOfTheMineTurnsSeeThrough) {
    // Looking down at 30 degrees onto the mine's axis, 20 units in front of it.
    MakeCamera({0, 10, -20}, {30, 0, 0});
    auto ground = [&](const char* name, const char* material, Vector3 at) {
        MeshRenderer* slab = MakeMesh(name, at);
        slab->transform->localScale = {10, 1, 4};
        slab->material = Materials::Get(material);
        return slab;
    };
    // At z = -10 the view line has dropped from 10 to 10 - 10 * tan(30°), about 4.2, so this slab
    // sits right on it. The next slab lies past the axis at z = 0, where it cannot cover the mine.
    ground("In the way", "W0_Ground", {0, 4.2f, -10});
    ground("Behind the shaft", "W0_Ground", {0, -1.5f, 6});
    // Also on the view line, which is at about 4.5 here while the slab spans 3.7 to 4.7. Only its
    // material differs from the first slab's kind, so it shows that stone is never faded.
    ground("Rock in the way", "W0_Stone", {0, 4.2f, -10.5f});
    Fill();
    ASSERT_EQ(frame.meshes.size(), 3u);
    EXPECT_FLOAT_EQ(frame.meshes[0].material.color.a, 0.4f);
    EXPECT_FALSE(frame.meshes[0].castShadow);
    for (std::size_t solid : {1u, 2u}) {  // ground that hides nothing, and what is not ground
        EXPECT_FLOAT_EQ(frame.meshes[solid].material.color.a, 1.0f) << solid;
        EXPECT_TRUE(frame.meshes[solid].castShadow) << solid;
    }
}

TEST(SceneOcclusionTest, BoxesFollowTheirShapeTurnAndScale) {
    MeshDraw post;
    post.mesh = "cylinder";  // 1 wide, 2 tall
    post.model = glm::scale(glm::mat4(1.0f), {0.2f, 2.0f, 0.2f});
    const std::vector<MeshDraw> meshes{post};
    // The cylinder is 2 tall before scaling, so a scale of 2 makes it reach from -2 to 2. The ray
    // at 1.9 hits and the one at 2.1 passes over. Treating the mesh as one unit tall would end it
    // at 1 and miss both.
    EXPECT_TRUE(SceneOcclusion::Hidden(meshes, 1, {0, 1.9f, -5}, {0, 1.9f, 5}));
    EXPECT_FALSE(SceneOcclusion::Hidden(meshes, 1, {0, 2.1f, -5}, {0, 2.1f, 5}));
    // The second argument limits how many meshes are looked at. With zero of them nothing can hide
    // the point, although the list is not empty.
    EXPECT_FALSE(SceneOcclusion::Hidden(meshes, 0, {0, 1.9f, -5}, {0, 1.9f, 5}));
    // A thin board turned 45 degrees: its world bounds hold the ray, the board itself does not.
    MeshDraw board;
    board.mesh = "box";
    board.model =
        glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), {0, 1, 0}) * glm::scale(glm::mat4(1.0f), {4.0f, 1.0f, 0.05f});
    const std::vector<MeshDraw> boards{board};
    EXPECT_TRUE(SceneOcclusion::Hidden(boards, 1, {0, 0, -5}, {0, 0, 5}));
    // The turned board crosses x = -1.2 at z = 1.2, while this segment ends at z = 0, in front of
    // it. The board's world bounds start near z = -1.4, so a test against those would wrongly
    // report it hidden.
    EXPECT_FALSE(SceneOcclusion::Hidden(boards, 1, {-1.2f, 0, -5}, {-1.2f, 0, 0}));
}

TEST_F(SceneViewTest, ParticleSystemsFollowTheirObjects) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* go = engine.CreateGameObject("Stars");
    go->transform.localPosition = {2, 1, 4};
    auto* stars = go->AddComponent<ParticleSystem>();
    stars->preset = "stars";
    stars->loop = false;
    stars->burstCount = 6;
    // With no time passing the stars have not moved, so their positions can be compared exactly
    // with the object's, z negated. No Play is called: the system starts by itself, and the burst
    // count set after it was added is the one used.
    Fill(0.0f);
    EXPECT_EQ(frame.particles.size(), 6u);
    for (const ParticleSprite& p : frame.particles) EXPECT_EQ(p.position, glm::vec3(2, 1, -4));
}

}  // namespace
}  // namespace strata::test
