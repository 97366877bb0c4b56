/*
 * Calls Reflect on each device component in turn; a new component needs its own call here to be
 * registered.
 */
#include "game/device/DeviceTypes.h"

#include "game/device/AndroidPushNotificationManager.h"
#include "game/device/MemoryManager.h"
#include "game/device/PushNotificationManager.h"

namespace strata {

void RegisterDeviceTypes() {
    PushNotificationManager::Reflect();
    AndroidPushNotificationManager::Reflect();
    MemoryManager::Reflect();
}

}  // namespace strata
