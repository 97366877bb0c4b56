#pragma once
// Everything the renderer needs for one frame, as plain data: the integration fills it from engine
// state, the renderer reads it and keeps nothing of it. Right-handed, y up, lengths in world units.
#include "render/Material.h"
#include "render/UiDrawList.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>
#include <vector>

namespace strata {

struct RenderCamera {
    glm::vec3 position{0.0f, 0.0f, 10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the camera looks along its local -z, up is local +y
    std::optional<glm::mat4> view;               // set: used instead of position and rotation
    float fieldOfView = 60.0f;                   // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 500.0f;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::vec3 WorldPosition() const;
    static RenderCamera LookAt(glm::vec3 eye, glm::vec3 target, float fieldOfView = 60.0f);
};

struct SkyGradient {
    glm::vec3 top{0.30f, 0.55f, 0.85f};
    glm::vec3 bottom{0.85f, 0.80f, 0.70f};
};

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels
    glm::vec3 color{1.0f, 0.95f, 0.85f};
    float intensity = 1.0f;
};

// Ambient light from above and below; normals in between blend the two (a hemisphere light).
struct AmbientLight {
    glm::vec3 sky{0.45f, 0.50f, 0.60f};
    glm::vec3 ground{0.30f, 0.24f, 0.20f};
};

struct Fog {
    bool enabled = true;
    glm::vec3 color{0.85f, 0.78f, 0.68f};
    float start = 20.0f;
    float end = 80.0f;
};

struct ShadowSettings {
    bool enabled = true;
    glm::vec3 centre{0.0f};  // the region that receives shadows: a sphere around the camera's subject
    float radius = 15.0f;
    float strength = 0.6f;  // 1: shadowed areas get only ambient light
};

struct MeshDraw {
    std::string mesh;  // a MeshLibrary name: "box", "rock:7", ...
    RenderMaterial material;
    glm::mat4 model{1.0f};
    bool castShadow = true;
};

enum class SpriteShape { Soft, Circle, Ring, Star, Sparkle, Coin, Gem, Chip };

struct ParticleSprite {
    glm::vec3 position{0.0f};
    float size = 0.2f;      // world units across
    glm::vec4 color{1.0f};  // alpha fades it
    float rotation = 0.0f;  // radians, around the view axis
    SpriteShape shape = SpriteShape::Soft;
    bool additive = false;  // glows add light instead of covering
};

// A label that floats at a point of the world, always facing the screen (the earning pop-up).
struct WorldText {
    std::string text;
    glm::vec3 position{0.0f};
    float size = 0.5f;       // world units from ascent to descent
    float minPixels = 0.0f;  // never drawn smaller than this, so far pop-ups stay readable
    glm::vec4 color{1.0f};
    float outlineWidth = 0.0f;  // pixels
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    UiShadow shadow;   // offsets and blur in pixels
    std::string icon;  // optional icon drawn before the text
};

struct RenderFrame {
    RenderCamera camera;
    SkyGradient sky;
    DirectionalLight light;
    AmbientLight ambient;
    Fog fog;
    ShadowSettings shadows;
    std::vector<MeshDraw> meshes;
    std::vector<ParticleSprite> particles;
    std::vector<WorldText> texts;
    UiDrawList ui;
    float uiScale = 1.0f;  // framebuffer pixels per canvas pixel (see CanvasScaler)
    float time = 0.0f;     // seconds, for effects that shimmer on their own
};

}  // namespace strata
