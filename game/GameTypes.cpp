// The one place that lists the registered types: engine modules first, then the game's subsystems.
#include "game/GameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/RewardTypes.h"
#include "game/boosters/BoosterTypes.h"
#include "game/consent/ConsentTypes.h"
#include "game/device/DeviceTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/mine/MineTypes.h"
#include "game/ui/UiGameTypes.h"

namespace strata {

// The calls run in the order written, so a module whose types build on another's goes below it.
// There is no once-only check in here; the scene fuzz harness calls it through a static
// initialiser, before its first engine is made.
void RegisterAllTypes() {
    RegisterGraphicsTypes();
    RegisterTweenTypes();
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterEconomyTypes();
    // Stays below RegisterUiTypes, which has put the engine's own UI components in by now.
    RegisterUiGameTypes();
    RegisterMineTypes();
    RegisterDeviceTypes();
    RegisterRewardTypes();
    RegisterAdsTypes();
    RegisterConsentTypes();
    RegisterBoosterTypes();
}

}  // namespace strata
