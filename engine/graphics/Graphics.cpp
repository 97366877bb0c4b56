/*
 * Holds the state behind cameras, particles and render settings, and registers the fields of the
 * graphics components by name for reflection. Nothing is drawn here: particle calls only change
 * flags and counters, which a renderer can read and compare with what it saw before.
 */
#include "engine/graphics/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace strata {

// Static values, shared by the whole process and kept until something assigns them again.
Material* RenderSettings::skybox = nullptr;
Color RenderSettings::fogColor{0.55f, 0.6f, 0.7f, 1.0f};
float RenderSettings::fogStart = 30.0f;
float RenderSettings::fogEnd = 120.0f;

// The tag wins wherever it comes in the list; without a tagged camera the first active, enabled
// one is used, and null means there is none.
Camera* Camera::main() {
    Camera* found = nullptr;
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
        else if (!found && c->isActiveAndEnabled()) found = c;
    return found;
}

void ParticleSystem::Play() {
    _playing = true;
    // Restarting the clock gives a one-shot system its full duration again. The version rises even
    // if it was already playing, so a restart can be told from continued play.
    _elapsed = 0.0f;
    ++_playVersion;
}

void ParticleSystem::Stop() { _playing = false; }

// A running total that never falls, so a reader finds new particles by subtracting the total it
// last saw. Zero and negative counts add nothing.
void ParticleSystem::Emit(int count) { _emitted += count > 0 ? count : 0; }

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Looping systems run until Stop; only one-shots are timed. With duration 1 and steps of 0.25,
    // the fourth update ends play.
    if (!_playing || loop) return;
    _elapsed += Time::deltaTime();
    if (_elapsed >= duration) _playing = false;
}

void MeshRenderer::Reflect() {
    Registrar<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("tint", &MeshRenderer::tint)
        .Field("visible", &MeshRenderer::visible);
}

void Camera::Reflect() {
    Registrar<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

void Light::Reflect() {
    Registrar<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
}

void ParticleSystem::Reflect() {
    Registrar<ParticleSystem>("ParticleSystem")
        .Field("preset", &ParticleSystem::preset)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("color", &ParticleSystem::color)
        .Property<bool>("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); })
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Emit", &ParticleSystem::Emit);
}

void TextMesh::Reflect() {
    Registrar<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize);
}

void RegisterGraphicsTypes() {
    MeshRenderer::Reflect();
    Camera::Reflect();
    Light::Reflect();
    ParticleSystem::Reflect();
    TextMesh::Reflect();
}

}  // namespace strata
