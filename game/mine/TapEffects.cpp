/*
 * Turns a press into a ray from the main camera and, on a hit, plays the effect there, asks for a
 * vibration and doubles the economy's booster. Each tap replaces the pending SetBoost call, which
 * later sets the booster back to 1 and clears isTap.
 */
#include "game/mine/TapEffects.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GameManager.h"
#include "game/mine/ScreenRay.h"
#include "game/ui/Accessibility.h"
#include "game/ui/SoundManager.h"

#include <exception>

namespace strata {

void TapEffects::Awake() { _mainCamera = Camera::main(); }

bool TapEffects::AnyFingerOverUi() const {
    const EventSystem* events = Engine::Current().IsLive(eventSystem) ? eventSystem : EventSystem::current;
    if (!events) return false;
    // Tests every current touch, not just the new one, so a finger resting on the interface also
    // holds back taps on the mine.
    for (const Touch& touch : Input::touches())
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}

void TapEffects::Update() {
    if (AnyFingerOverUi()) return;
    if (!Input::GetMouseButtonDown(0)) return;
    // The remembered camera may have been destroyed since; if no main camera is found either, the
    // tap is dropped.
    if (!Engine::Current().IsLive(_mainCamera)) _mainCamera = Camera::main();
    if (!_mainCamera) return;
    _ray = ScreenRay::FromCamera(*_mainCamera, Input::mousePosition());
    // Fills _hit, which Tapped reads, so Tapped must follow a successful cast.
    if (!Physics::Raycast(_ray, _hit, kRayLength, tapMask)) return;
    Tapped();
}

void TapEffects::Tapped() {
    if (Engine::Current().IsLive(tapParticle) && !Accessibility::ReducedMotion()) {
        tapParticle->transform->SetPosition(_hit.point);
        tapParticle->gameObject->SetActive(true);
        tapParticle->Play();
    }
    // The settings' switch gates the pulse; a failing device is logged and play goes on.
    try {
        SoundManager::RequestVibration(kHapticMilliseconds);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("TapEffects: vibration failed: ") + e.what());
    }
    GameManager* economy = GameManager::Instance;
    if (economy) economy->SetBooster(kTapBoost);
    // A series of taps keeps the boost until boostTime after the last one.
    CancelInvoke("SetBoost");
    // With boostTime at 0.4, taps at 0 and 0.3 s end the boost at 0.7 s, not at 0.4.
    Invoke("SetBoost", boostTime);
    if (economy) economy->isTap = true;
}

void TapEffects::SetBoost() {
    GameManager* economy = GameManager::Instance;
    if (!economy) return;
    economy->SetBooster(1.0f);
    economy->isTap = false;
}

void TapEffects::Reflect() {
    // The name SetBoost must stay the same as the string Tapped passes to Invoke and CancelInvoke.
    Registrar<TapEffects>("TapEffects")
        .Field("tapMask", &TapEffects::tapMask)
        .Field("tapParticle", &TapEffects::tapParticle)
        .Field("eventSystem", &TapEffects::eventSystem)
        .Field("boostTime", &TapEffects::boostTime)
        .Field("_mainCamera", &TapEffects::_mainCamera)
        .Operation("SetBoost", &TapEffects::SetBoost);
}

}  // namespace strata
