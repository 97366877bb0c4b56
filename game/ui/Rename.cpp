/*
 * Numbers the direct children from 1, replacing whatever names they had; deeper descendants keep
 * theirs.
 */
#include "game/ui/Rename.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <string>

namespace strata {

void Rename::Reset() {
    int n = 0;
    for (Transform* child : transform->children()) child->gameObject()->name = std::to_string(++n);
}

void Rename::Reflect() { Registrar<Rename>("Rename").Operation("Reset", &Rename::Reset); }

}  // namespace strata
