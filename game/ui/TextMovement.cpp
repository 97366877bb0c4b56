#include "game/ui/TextMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Graphics.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GameManager.h"
#include "game/ui/NumberNotation.h"

namespace strata {

void TextMovement::Awake() { _mainCam = Camera::main(); }

void TextMovement::OnEnable() {
    // The camera may come after the pools were filled, or change with the scene.
    if (!_mainCam || !Engine::Current().IsLive(_mainCam)) _mainCam = Camera::main();
    if (_mainCam && target) {
        Transform* cam = _mainCam->transform;
        target->LookAt(transform->position() + cam->forward(), cam->up());
    }
    if (GameManager* economy = GameManager::Instance; economy && text) {
        text->text = NumberNotation::Text(economy->TripEarning());
        text->color = economy->isGoldenEffectEnable ? Color{1.0f, 0.0f, 0.0f, 1.0f} : Color::White();
    }
    CancelInvoke("DisableObject");
    Invoke("DisableObject", kLifetime);
}

void TextMovement::LateUpdate() {
    // Under reduced motion the amount stays where the miner paid, for the same second.
    if (!Tweens::ReducedMotion()) transform->Translate(transform->up() * (kRiseSpeed * Time::deltaTime()));
}

void TextMovement::DisableObject() { gameObject->SetActive(false); }

void TextMovement::Reflect() {
    Registrar<TextMovement>("TextMovement")
        .Field("text", &TextMovement::text)
        .Field("target", &TextMovement::target)
        .Field("_mainCam", &TextMovement::_mainCam)
        .Operation("DisableObject", &TextMovement::DisableObject);
}

}  // namespace strata
