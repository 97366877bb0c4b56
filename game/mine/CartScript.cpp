/*
 * Switches a cart's load of stones on or off, doing nothing when no stones object has been
 * assigned.
 */
#include "game/mine/CartScript.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void CartScript::ShowStones(bool value) {
    if (cartStones) cartStones->SetActive(value);
}

void CartScript::Reflect() {
    Registrar<CartScript>("CartScript")
        .Field("cartStones", &CartScript::cartStones)
        .Operation("ShowStones", &CartScript::ShowStones);
}

}  // namespace strata
