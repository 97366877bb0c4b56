#include "render/scene/SceneView.h"

#include "engine/graphics/Graphics.h"
#include "render/scene/SceneConvert.h"
#include "render/scene/SceneOcclusion.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace strata {
namespace {

// parent · T · R · S, both sides affine, so only the top three rows are worked out.
Matrix4 ChildWorld(const Matrix4& parent, const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.localRotation);
    const glm::vec3 s = t.localScale, p = t.localPosition;
    Matrix4 out;
    for (int c = 0; c < 3; ++c) {
        const glm::vec3 axis = r[c] * s[c];
        out[c] = parent[0] * axis.x + parent[1] * axis.y + parent[2] * axis.z;
    }
    out[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
    return out;
}

// Reuses the element past the end of the used part, so the strings inside keep their storage.
template <class T>
T& Next(std::vector<T>& list, std::size_t& used) {
    if (used == list.size()) list.emplace_back();
    return list[used++];
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

// The worlds' ground material ("W0_Ground", ...): the one surface that may fade out of the way.
bool IsGround(const Material* material) {
    if (!material) return false;
    const std::string_view name = material->name;
    return name == "Ground" || name.ends_with("_Ground");
}

constexpr float kFadedAlpha = 0.4f;  // what is left of a ground piece in the way

}  // namespace

void SceneView::Fill(const Engine& engine, RenderFrame& frame, float deltaTime, float aspect) {
    _meshes = 0;
    _texts = 0;
    _cutaway.clear();
    _camera = nullptr;
    _cameraTagged = false;
    _light = nullptr;
    frame.particles.clear();
    _particles.BeginFrame(_settings.particleDensity);

    for (const Scene* scene : {engine.dontDestroyScene(), engine.activeScene()}) {
        if (!scene) continue;
        for (const GameObject* root : scene->GetRootGameObjects()) Visit(*root, Matrix4(1.0f), frame);
    }
    frame.meshes.resize(_meshes);
    frame.texts.resize(_texts);

    _particles.EndFrame(deltaTime, frame.particles);
    FillCamera(frame, aspect);
    FadeCutaway(frame);
    HideCoveredTexts(frame);
    FillLight(frame);
    FillSky(frame);
    frame.time = static_cast<float>(engine.realtimeSinceStartup());
}

SceneView::Kind SceneView::KindOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (auto it = _kinds.find(type); it != _kinds.end()) return it->second;
    const Component* c = &component;
    const Kind kind = dynamic_cast<const MeshRenderer*>(c)     ? Kind::Mesh
                      : dynamic_cast<const ParticleSystem*>(c) ? Kind::Particles
                      : dynamic_cast<const TextMesh*>(c)       ? Kind::Text
                      : dynamic_cast<const Camera*>(c)         ? Kind::Camera
                      : dynamic_cast<const Light*>(c)          ? Kind::Light
                                                               : Kind::Other;
    _kinds.emplace(type, kind);
    return kind;
}

void SceneView::Visit(const GameObject& object, const Matrix4& parentWorld, RenderFrame& frame) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    const Matrix4 world = ChildWorld(parentWorld, object.transform);
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        if (!c->enabled() || c->IsDestroyed()) continue;
        // The kind was found by a cast on this very class, so the static casts below are sound.
        switch (KindOf(*c)) {
            case Kind::Mesh: AddMesh(*static_cast<const MeshRenderer*>(c), world, frame); break;
            case Kind::Particles:
                _particles.Track(*static_cast<const ParticleSystem*>(c), SceneConvert::Point(Vector3(world[3])));
                break;
            case Kind::Text: AddText(*static_cast<const TextMesh*>(c), world, frame); break;
            case Kind::Camera: {
                // The first camera tagged "MainCamera", else the first one at all.
                const bool tagged = object.CompareTag("MainCamera");
                if (!_camera || (tagged && !_cameraTagged)) {
                    _camera = static_cast<const Camera*>(c);
                    _cameraTagged = tagged;
                    _cameraWorld = world;
                }
                break;
            }
            case Kind::Light:
                if (!_light) {
                    _light = static_cast<const Light*>(c);
                    _lightWorld = world;
                }
                break;
            case Kind::Other: break;
        }
    }
    for (const Transform* child : object.transform.children()) Visit(*child->gameObject(), world, frame);
}

void SceneView::AddMesh(const MeshRenderer& renderer, const Matrix4& world, RenderFrame& frame) {
    if (!renderer.visible || renderer.mesh.empty()) return;
    MeshDraw& draw = Next(frame.meshes, _meshes);
    SceneConvert::MeshName(renderer.mesh, draw.mesh);
    SceneConvert::Surface(renderer.material, renderer.tint, draw.material);
    draw.model = SceneConvert::Model(world);
    // See-through surfaces (glass, fading pieces) throw no shadow.
    draw.castShadow = draw.material.color.a > 0.99f;
    if (IsGround(renderer.material)) _cutaway.push_back(_meshes - 1);
}

void SceneView::FadeCutaway(RenderFrame& frame) {
    if (!_camera || _cutaway.empty()) return;
    // What the camera looks at: its view ray where it passes the mine's axis (x = 0, z = 0),
    // and the tunnel floor on either side of it along the view, a little above it for the
    // miners' heads.
    const Vector3 position(_cameraWorld[3]);
    const Vector3 forward = glm::normalize(Vector3(_cameraWorld[2]));
    const glm::vec2 flat(forward.x, forward.z);
    const float along = glm::dot(flat, flat);
    if (along < 1e-4f) return;  // looking straight down: nothing stands in between
    const float distance = std::max(0.0f, -glm::dot(glm::vec2(position.x, position.z), flat) / along);
    const Vector3 lookAt = position + forward * distance;
    const Vector3 ahead = glm::normalize(Vector3(forward.x, 0.0f, forward.z));
    const glm::vec3 eye = SceneConvert::Point(position);
    glm::vec3 focus[6];
    int n = 0;
    for (float side : {-3.0f, 0.0f, 3.0f})
        for (float lift : {0.0f, 1.5f})
            focus[n++] = SceneConvert::Point(lookAt + ahead * side + Vector3(0.0f, lift, 0.0f));
    for (std::size_t index : _cutaway) {
        MeshDraw& draw = frame.meshes[index];
        for (const glm::vec3& point : focus)
            if (SceneOcclusion::Crosses(draw, eye, point)) {
                draw.material.color.a = std::min(draw.material.color.a, kFadedAlpha);
                draw.castShadow = false;
                break;
            }
    }
}

void SceneView::AddText(const TextMesh& text, const Matrix4& world, RenderFrame& frame) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    WorldText& out = Next(frame.texts, _texts);
    out.text.assign(text.text);
    out.position = SceneConvert::Point(Vector3(world[3]));
    out.size = std::max(0.05f, text.characterSize * glm::length(Vector3(world[1])));
    out.minPixels = 18.0f;
    out.color = SceneConvert::Rgba(text.color);
    // A darker rim of the text's own colour keeps it readable over stone and sky alike.
    const glm::vec3 rim = SceneConvert::Rgb(text.color) * glm::vec3(0.42f, 0.26f, 0.1f);
    out.outlineWidth = 3.0f;
    out.outlineColor = glm::vec4(rim, text.color.a);
    out.shadow.blur = 3.0f;
    out.shadow.offset = {0.0f, 3.0f};
    out.shadow.color = {0.0f, 0.0f, 0.0f, 0.35f * text.color.a};
    out.icon.clear();
}

void SceneView::HideCoveredTexts(RenderFrame& frame) {
    if (!_camera) return;
    const glm::vec3 eye = frame.camera.position;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < frame.texts.size(); ++i) {
        if (SceneOcclusion::Hidden(frame.meshes, frame.meshes.size(), eye, frame.texts[i].position)) continue;
        if (kept != i) std::swap(frame.texts[kept], frame.texts[i]);
        ++kept;
    }
    frame.texts.resize(kept);
}

void SceneView::FillCamera(RenderFrame& frame, float aspect) {
    if (!_camera) {
        frame.shadows.enabled = false;
        return;
    }
    RenderCamera& cam = frame.camera;
    const Vector3 position(_cameraWorld[3]);
    const Quaternion rotation = glm::normalize(
        glm::quat_cast(glm::mat3(glm::normalize(Vector3(_cameraWorld[0])), glm::normalize(Vector3(_cameraWorld[1])),
                                 glm::normalize(Vector3(_cameraWorld[2])))));
    cam.position = SceneConvert::Point(position);
    cam.rotation = SceneConvert::Rotation(rotation);
    cam.view.reset();
    cam.fieldOfView = std::clamp(_camera->fieldOfView, 1.0f, 179.0f);
    cam.nearPlane = std::max(0.01f, _camera->nearClipPlane);
    cam.farPlane = std::max(cam.nearPlane + 0.1f, _camera->farClipPlane);

    // Shadows cover what the camera looks at: the stretch of its view ray nearest the rig's axis
    // (the mine's shaft at x = 0, z = 0), wide enough for the whole picture at that distance.
    const Vector3 forward = glm::normalize(rotation * Vector3(0, 0, 1));
    const glm::vec2 flatForward(forward.x, forward.z), flatPosition(position.x, position.z);
    float distance = 20.0f;
    const float along = glm::dot(flatForward, flatForward);
    if (along > 1e-4f) distance = -glm::dot(flatPosition, flatForward) / along;
    distance = std::clamp(distance, 4.0f, std::min(60.0f, cam.farPlane * 0.5f));
    const float halfHeight = distance * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * std::max(aspect, 0.1f);
    frame.shadows.enabled = _settings.shadows;
    frame.shadows.centre = SceneConvert::Point(position + forward * distance);
    frame.shadows.radius = std::sqrt(halfHeight * halfHeight + halfWidth * halfWidth) * 1.05f;
    frame.shadows.strength = _settings.shadowStrength;
}

void SceneView::FillLight(RenderFrame& frame) {
    if (!_light) {
        frame.light = DirectionalLight{};
        frame.ambient = AmbientLight{};
        return;
    }
    const Vector3 forward = glm::normalize(Vector3(_lightWorld[2]));
    frame.light.direction = SceneConvert::Direction(forward);
    frame.light.color = SceneConvert::Rgb(_light->color);
    frame.light.intensity = std::max(0.0f, _light->intensity);
    // One ambient colour in the engine; the renderer lights from the sky above and the ground
    // below, so the ground side gets a warmer, dimmer share of it.
    const glm::vec3 ambient = SceneConvert::Rgb(_light->ambient);
    frame.ambient.sky = ambient * 1.15f;
    frame.ambient.ground = ambient * glm::vec3(0.95f, 0.78f, 0.62f);
}

void SceneView::FillSky(RenderFrame& frame) {
    if (const Material* sky = RenderSettings::skybox) {
        frame.sky.top = SceneConvert::Rgb(sky->color);
        const glm::vec3 horizon = SceneConvert::Rgb(sky->emission);
        // A sky material without a horizon colour fades to a pale top.
        frame.sky.bottom = horizon == glm::vec3(0.0f) ? Mix(frame.sky.top, glm::vec3(1.0f), 0.55f) : horizon;
    } else if (_camera) {
        frame.sky.top = SceneConvert::Rgb(_camera->backgroundColor);
        frame.sky.bottom = Mix(frame.sky.top, glm::vec3(1.0f), 0.55f);
    } else {
        frame.sky = SkyGradient{};
    }
    frame.fog.enabled = RenderSettings::fogEnd > RenderSettings::fogStart && RenderSettings::fogEnd > 0.0f;
    frame.fog.color = SceneConvert::Rgb(RenderSettings::fogColor);
    frame.fog.start = std::max(0.0f, RenderSettings::fogStart);
    frame.fog.end = RenderSettings::fogEnd;
}

}  // namespace strata
