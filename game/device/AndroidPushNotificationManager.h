#pragma once
// Keeps the day counter that local notifications would follow: each launch reads the day
// number stored by the last one and stores the next, cycling 1 ... 7. It outlives scene
// changes; a second one removes its own object.
#include <cstdint>

#include "engine/core/Component.h"

namespace strata {

class AndroidPushNotificationManager : public Component {
public:
    inline static AndroidPushNotificationManager* Instance = nullptr;

    // Saved keys.
    static constexpr const char* kDayPassedKey = "dayPassedAndroid";  // int, default 1: the next launch's day

    static constexpr int kDaysInCycle = 7;
    static constexpr float kIdleSeconds = 0.5f;

    // The day number of this launch.
    std::int32_t dayCount = 0;

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void Reflect();

private:
    // Nothing is scheduled yet; the wait keeps the place where a schedule would tick.
    Routine IdleWait();
};

}  // namespace strata
