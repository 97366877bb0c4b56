/*
 * Swaps an intact stone for its breakable model in the scene and hands that model back to the
 * caller.
 */
#include "game/mine/StoneScript.h"

#include "engine/reflect/Reflect.h"
#include "game/mine/MiningManager.h"

namespace strata {

GameObject* StoneScript::GetChunk() {
    GameObject* model = MiningManager::Instance ? MiningManager::Instance->GetStone(id) : nullptr;
    if (!model) return nullptr;
    model->SetActive(true);
    // The model takes over the stone's position and rotation but keeps its own scale.
    model->transform.SetPosition(transform->position());
    model->transform.SetRotation(transform->rotation());
    HideChunk();
    return model;
}

void StoneScript::HideChunk() { gameObject->SetActive(false); }

void StoneScript::Reflect() {
    Registrar<StoneScript>("StoneScript")
        .Field("id", &StoneScript::id)
        .Operation("GetChunk", &StoneScript::GetChunk)
        .Operation("HideChunk", &StoneScript::HideChunk);
}

}  // namespace strata
