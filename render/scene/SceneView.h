#pragma once
// Fills the 3D part of a RenderFrame from the live engine state: every visible mesh renderer with
// its world matrix and material, the main camera, the light, the sky, the fog, the particle
// systems and the world texts. It keeps its vectors from frame to frame, so a steady scene
// allocates next to nothing.
#include "engine/core/Engine.h"
#include "render/RenderFrame.h"
#include "render/scene/SceneParticles.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace strata {

class Camera;
class Light;
class MeshRenderer;
class TextMesh;

struct SceneViewSettings {
    float particleDensity = 1.0f;  // the quality level's share of particles
    bool shadows = true;
    float shadowStrength = 0.65f;
};

class SceneView {
public:
    // `deltaTime` steps the particles (game seconds); `aspect` is the framebuffer's width over height.
    void Fill(const Engine& engine, RenderFrame& frame, float deltaTime, float aspect);
    void SetSettings(const SceneViewSettings& settings) { _settings = settings; }
    const SceneViewSettings& settings() const { return _settings; }
    // Forgets every emitter: a new run of the app.
    void Reset() { _particles.Clear(); }

    const SceneParticles& particles() const { return _particles; }
    // Whether the last frame had a camera to look through.
    bool hadCamera() const { return _camera != nullptr; }

private:
    // What a component is to the view. Found once per component class: a scene holds a few dozen
    // classes and thousands of components, and a chain of casts on each was most of the fill.
    enum class Kind : std::uint8_t { Other, Mesh, Particles, Text, Camera, Light };
    Kind KindOf(const Component& component);

    void Visit(const GameObject& object, const Matrix4& parentWorld, RenderFrame& frame);
    void AddMesh(const MeshRenderer& renderer, const Matrix4& world, RenderFrame& frame);
    void AddText(const TextMesh& text, const Matrix4& world, RenderFrame& frame);
    void FillCamera(RenderFrame& frame, float aspect);
    // The ground is a cutaway: where it stands between the camera and the stretch of the mine
    // it looks at (the camera turned round to the side the ground was left on), it turns
    // see-through.
    void FadeCutaway(RenderFrame& frame);
    // World texts are drawn over the picture; the ones a solid mesh hides are left out.
    void HideCoveredTexts(RenderFrame& frame);
    void FillLight(RenderFrame& frame);
    void FillSky(RenderFrame& frame);

    SceneViewSettings _settings;
    SceneParticles _particles;
    std::size_t _meshes = 0;
    std::size_t _texts = 0;
    std::vector<std::size_t> _cutaway;  // this frame's ground meshes, by index in frame.meshes
    const Camera* _camera = nullptr;
    bool _cameraTagged = false;
    Matrix4 _cameraWorld{1.0f};
    const Light* _light = nullptr;
    Matrix4 _lightWorld{1.0f};
    std::unordered_map<const std::type_info*, Kind> _kinds;
};

}  // namespace strata
