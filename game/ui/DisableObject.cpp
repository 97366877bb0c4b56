/*
 * Tints its particle system from the current world when it awakes, then starts a timer on each
 * enable that ends in Disable, which destroys the object or deactivates it for reuse.
 */
#include "game/ui/DisableObject.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Graphics.h"
#include "engine/reflect/Reflect.h"
#include "game/mine/LevelData.h"
#include "game/mine/MiningManager.h"

namespace strata {

void DisableObject::Awake() {
    MiningManager* world = MiningManager::Instance;
    if (particleSystem && world && world->levelData) particleSystem->color = world->levelData->stoneColors;
}

void DisableObject::OnEnable() {
    // Clearing a pending timer first keeps an earlier one from cutting this showing short.
    CancelInvoke("Disable");
    Invoke("Disable", _deactiveTime);
}

void DisableObject::Disable() {
    if (_isDestroy) Destroy(gameObject);
    else gameObject->SetActive(false);
}

void DisableObject::Reflect() {
    Registrar<DisableObject>("DisableObject")
        .Field("deactiveTime", &DisableObject::_deactiveTime)
        .Field("isDestroy", &DisableObject::_isDestroy)
        .Field("particleSystem", &DisableObject::particleSystem)
        .Operation("Disable", &DisableObject::Disable);
}

}  // namespace strata
