#include "engine/input/InputTypes.h"

namespace strata {

void RegisterInputTypes() {}

}  // namespace strata
