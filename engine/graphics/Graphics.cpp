/*
 * Holds the state that a renderer reads and registers the graphics components' fields for access
 * by name. Cameras enter and leave a shared list as they are built and destroyed, which lets
 * Camera::main skip the wider search when at most one qualifies. A particle system moves no
 * particles here; it tracks whether it plays and counts plays and emissions.
 */
#include "engine/graphics/Graphics.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <vector>

namespace strata {

Material* RenderSettings::skybox = nullptr;
Color RenderSettings::fogColor{0.55f, 0.6f, 0.7f, 1.0f};
float RenderSettings::fogStart = 30.0f;
float RenderSettings::fogEnd = 120.0f;

namespace {
// Every camera in existence, so main() need not look through every component of the game when
// there is only one camera that could be the answer (text pop-ups ask for it as they appear).
std::vector<Camera*>& AllCameras() {
    // Built on first use, so it exists before the first camera adds itself.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
    auto& cameras = AllCameras();
    // Without this, main() would go on to read a destroyed camera.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    // One candidate (live in this engine, active and enabled, in a loaded scene) is the answer
    // whatever its tag; with more, the order of the scenes decides, as below.
    Engine& engine = Engine::Current();
    Camera* only = nullptr;
    int candidates = 0;
    for (Camera* c : AllCameras()) {
        if (!engine.IsLive(c) || !c->isActiveAndEnabled()) continue;
        const Scene* scene = c->gameObject->scene();
        if (scene != engine.activeScene() && scene != engine.dontDestroyScene()) continue;
        only = c;
        // Two are enough to know that the tags must decide.
        if (++candidates > 1) break;
    }
    // With no candidate this returns null.
    if (candidates <= 1) return only;

    Camera* found = nullptr;
    // The first tagged camera found wins at once; the first untagged one is only the fallback.
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
        else if (!found && c->isActiveAndEnabled()) found = c;
    return found;
}

// Playing again while already playing restarts the clock, and the raised version lets a reader
// notice a restart that isPlaying alone would hide.
void ParticleSystem::Play() {
    _playing = true;
    _elapsed = 0.0f;
    ++_playVersion;
}

void ParticleSystem::Stop() { _playing = false; }

// A running total that never falls, as zero and negative counts add nothing. A reader that last
// saw 10 and now sees 25 has 15 to emit. It counts even while stopped.
void ParticleSystem::Emit(int count) { _emitted += count > 0 ? count : 0; }

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    // Runs at each enabling, so switching the object off and on starts the effect afresh.
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Only one-shot systems are timed; a looping one plays until Stop is called.
    if (!_playing || loop) return;
    _elapsed += Time::deltaTime();
    if (_elapsed >= duration) _playing = false;
}

void MeshRenderer::Reflect() {
    // The quoted names are what data and callers use to reach the fields, so renaming one breaks
    // whatever still uses the old name.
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
    Registrar<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient);
}

void ParticleSystem::Reflect() {
    // Playing state is exposed through a getter alone; it changes through the Play and Stop
    // operations.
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

// A component type added here needs its Reflect call in this list too, since nothing in these
// classes registers itself.
void RegisterGraphicsTypes() {
    MeshRenderer::Reflect();
    Camera::Reflect();
    Light::Reflect();
    ParticleSystem::Reflect();
    TextMesh::Reflect();
}

}  // namespace strata
