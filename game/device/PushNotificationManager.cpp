#include "game/device/PushNotificationManager.h"

#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/Preferences.h"

namespace strata {

void PushNotificationManager::Awake() {
    // In memory only; the count reaches the store with the next save of the preferences.
    Preferences& prefs = Preferences::Instance();
    prefs.Set_session_count(prefs.session_count + 1);
    Debug::Log("this is user session count " + std::to_string(prefs.session_count));
}

void PushNotificationManager::Start() {
    int count = Preferences::Instance().session_count;
    if (count > 1) Debug::Log("Enabling push notification at session " + std::to_string(count));
}

void PushNotificationManager::Reflect() { Registrar<PushNotificationManager>("PushNotificationManager"); }

}  // namespace strata
