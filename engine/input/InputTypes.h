#pragma once
// Names of the input enums as scene files, settings and the automation driver write them
// ("Began", "Escape").
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/reflect/Codec.h"

STRATA_ENUM_NAMES(strata::TouchPhase, "Began", "Moved", "Stationary", "Ended", "Canceled");
STRATA_ENUM_NAMES(strata::KeyCode, "None", "Escape", "Space", "Return", "Backspace", "Tab", "UpArrow", "DownArrow",
                  "LeftArrow", "RightArrow", "Plus", "Minus", "PageUp", "PageDown", "F1", "F2", "F3", "F4", "F5", "F6",
                  "F7", "F8", "F9", "F10", "F11", "F12", "Alpha1", "Alpha2", "Alpha3", "S", "M");

namespace strata {

// The input model has no components; this exists so that every engine module joins the type
// registry through one call of the same shape.
void RegisterInputTypes();

}  // namespace strata
