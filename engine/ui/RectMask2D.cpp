/*
 * Registers the type without fields; Graphic::ClipRect looks for it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/reflect/Reflect.h"

namespace strata {

void RectMask2D::Reflect() { Registrar<RectMask2D>("RectMask2D"); }

}  // namespace strata
