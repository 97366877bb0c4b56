#include "game/ui/EnableDisable.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace strata {

void EnableDisable::OnEnable() {
    if (emptyObject) emptyObject->SetActive(false);
}

void EnableDisable::OnDisable() {
    // Also runs when the scene closes; the other object may be gone by then.
    if (emptyObject && Engine::Current().IsLive(emptyObject)) emptyObject->SetActive(true);
}

void EnableDisable::Reflect() {
    Registrar<EnableDisable>("EnableDisable").Field("emptyObject", &EnableDisable::emptyObject);
}

}  // namespace strata
