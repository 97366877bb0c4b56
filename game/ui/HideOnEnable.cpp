/*
 * Switches off the listed objects each time its own object is enabled, skipping null entries; it
 * never switches them back on.
 */
#include "game/ui/HideOnEnable.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void HideOnEnable::OnEnable() {
    for (GameObject* go : target)
        if (go) go->SetActive(false);
}

void HideOnEnable::Reflect() { Registrar<HideOnEnable>("HideOnEnable").Field("target", &HideOnEnable::target); }

}  // namespace strata
