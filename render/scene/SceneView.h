#pragma once
// Fills the 3D part of a RenderFrame from the live engine state: every visible mesh renderer with
// its world matrix and material, the main camera, the light, the sky, the fog, the particle
// systems and the world texts. It keeps its vectors from frame to frame, so a steady scene
// allocates next to nothing.
#include "engine/core/Engine.h"
#include "render/RenderFrame.h"
#include "render/scene/SceneParticles.h"

#include <cstddef>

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
    void Visit(const GameObject& object, const Matrix4& parentWorld, RenderFrame& frame);
    void AddMesh(const MeshRenderer& renderer, const Matrix4& world, RenderFrame& frame);
    void AddText(const TextMesh& text, const Matrix4& world, RenderFrame& frame);
    void FillCamera(RenderFrame& frame, float aspect);
    // World texts are drawn over the picture; the ones a solid mesh hides are left out.
    void HideCoveredTexts(RenderFrame& frame);
    void FillLight(RenderFrame& frame);
    void FillSky(RenderFrame& frame);

    SceneViewSettings _settings;
    SceneParticles _particles;
    std::size_t _meshes = 0;
    std::size_t _texts = 0;
    const Camera* _camera = nullptr;
    bool _cameraTagged = false;
    Matrix4 _cameraWorld{1.0f};
    const Light* _light = nullptr;
    Matrix4 _lightWorld{1.0f};
};

}  // namespace strata
