#pragma once
// The haptic pulse of rewards and of the offline earnings panel: the same request as
// SoundManager's, gated by the same vibration switch.
#include "engine/core/Component.h"
#include "game/ui/HapticFeedback.h"

namespace strata {

class vibrationManager : public Component {
public:
    inline static vibrationManager* Instance = nullptr;

    void vibration(float vibrationValue, HapticFeedback feedback);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect();
};

}  // namespace strata
