/*
 * Reports a layer as completed to MiningManager when an axe enters the trigger.
 */
#include "game/mine/LevelCompleteTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/mine/MiningManager.h"

namespace strata {

void LevelCompleteTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Axe") || _isAlreadyTrigger) return;
    // Set before the report, so further axes, or another contact by the same one, cannot complete
    // the layer again.
    _isAlreadyTrigger = true;
    if (MiningManager::Instance) MiningManager::Instance->LevelCompleted(id);
}

void LevelCompleteTrigger::Reflect() {
    Registrar<LevelCompleteTrigger>("LevelCompleteTrigger")
        .Field("id", &LevelCompleteTrigger::id)
        .Field("_isAlreadyTrigger", &LevelCompleteTrigger::_isAlreadyTrigger);
}

}  // namespace strata
