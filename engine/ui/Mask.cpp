/*
 * Registers the mask's one field; Graphic::ClipRect works out the clipping.
 */
#include "engine/ui/Mask.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void Mask::Reflect() { Registrar<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace strata
