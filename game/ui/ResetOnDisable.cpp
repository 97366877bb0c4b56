/*
 * Offers the destruction of its own object as a named operation; it does nothing by itself when
 * disabled.
 */
#include "game/ui/ResetOnDisable.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"

namespace strata {

void ResetOnDisable::DestroyObject() { Destroy(gameObject); }

void ResetOnDisable::Reflect() {
    Registrar<ResetOnDisable>("ResetOnDisable").Operation("DestroyObject", &ResetOnDisable::DestroyObject);
}

}  // namespace strata
