/*
 * Reads this launch's day number from the store in Awake and at once writes the next launch's, so
 * the count does not depend on how the game ends. The later callbacks log or idle and leave the
 * count alone; Instance keeps duplicates out of all this.
 */
#include "game/device/AndroidPushNotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"

namespace strata {

void AndroidPushNotificationManager::Awake() {
    // Returning here keeps a duplicate from advancing the stored day a second time in one launch.
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);

    dayCount = Prefs::GetInt(kDayPassedKey, 1);
    if (dayCount < 1) {
        // A damaged value would count on below the cycle for ever.
        Debug::LogWarning(std::string(kDayPassedKey) + " held " + std::to_string(dayCount) +
                          ", below the first day; counting from day 1");
        dayCount = 1;
    }
    // Day 3 stores 4 and day 7 stores 1. The >= also brings a stored value above the cycle, such
    // as 9, back to 1 for the next launch.
    Prefs::SetInt(kDayPassedKey, dayCount >= kDaysInCycle ? 1 : dayCount + 1);
    Prefs::Save();
}

void AndroidPushNotificationManager::Start() {
    if (Instance != this) return;
    StartCoroutine(IdleWait());
    Debug::Log(std::to_string(dayCount) + "\n");
}

void AndroidPushNotificationManager::OnApplicationQuit() {
    if (Instance != this) return;
    Debug::Log("notification application quit");
}

void AndroidPushNotificationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine AndroidPushNotificationManager::IdleWait() {
    for (;;) co_await WaitForSeconds(kIdleSeconds);
}

void AndroidPushNotificationManager::Reflect() {
    Registrar<AndroidPushNotificationManager>("AndroidPushNotificationManager")
        .Field("dayCount", &AndroidPushNotificationManager::dayCount);
}

}  // namespace strata
