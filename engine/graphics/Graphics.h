#pragma once
// What objects look like, as data for the renderer: meshes, cameras, lights, particles, texts.
#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/reflect/Codec.h"

#include <string>

namespace strata {

// Material references read and write as the material's name.
template <>
struct Codec<Material*> {
    static Json ToJson(Material* m) { return m ? Json(m->name) : Json(nullptr); }
    static std::string FromJson(const Json& j, Material*& out, const RefResolver&) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected a material name";
        out = Materials::Get(j.get<std::string>());
        return {};
    }
};

// A mesh drawn with a material. Mesh names are the renderer's procedural shapes
// ("box", "roundedbox", "sphere", "cylinder", "capsule", "cone", "rock:N", "piece:N").
class MeshRenderer final : public Component {
public:
    std::string mesh = "box";
    Material* material = nullptr;
    Color tint = Color::White();
    bool visible = true;
    static void Reflect();
};

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.45f, 0.7f, 0.95f, 1.0f};
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The first active, enabled camera tagged "MainCamera".
    static Camera* main();
    static void Reflect();
};

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.4f, 0.46f, 1.0f};
    static void Reflect();
};

// A particle emitter. The renderer animates the particles from the preset; the game only
// plays, stops and bursts. `emitRequests` counts bursts so a renderer can pick them up.
class ParticleSystem : public Component {
public:
    std::string preset = "dust";  // dust, chips, stars, coins, gems, tap, sparkle...
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1.0f;
    int burstCount = 10;
    Color color = Color::White();

    void Play();
    void Stop();
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    long long emitted() const { return _emitted; }
    long long playVersion() const { return _playVersion; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void Reflect();

private:
    bool _playing = false;
    float _elapsed = 0.0f;
    long long _emitted = 0;
    long long _playVersion = 0;
};

// Text shown in the world, facing the camera (the earning pop-up).
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.5f;
    static void Reflect();
};

// The sky of the scene: a material whose colour is the sky's top and emission its horizon.
class RenderSettings {
public:
    static Material* skybox;
    static Color fogColor;
    static float fogStart;
    static float fogEnd;
};

void RegisterGraphicsTypes();

}  // namespace strata
