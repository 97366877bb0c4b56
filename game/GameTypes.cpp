// The one place that lists the registered types: engine modules first, then the game's subsystems.
#include "game/GameTypes.h"

#include "engine/graphics/Graphics.h"
#include "game/economy/EconomyTypes.h"
#include "game/device/DeviceTypes.h"

namespace strata {

void RegisterAllTypes() {
    RegisterGraphicsTypes();
    RegisterEconomyTypes();
    RegisterDeviceTypes();
}

}  // namespace strata
