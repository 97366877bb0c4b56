#pragma once
// The offer panel of the rewarded speed bonus: a short show of the miners' speed doubling. The
// reward itself is the economy's speed booster, paid through the panel's reward button.
#include "engine/core/Math.h"
#include "game/ui/BasePanel.h"

namespace strata {

class Animator;
class GameObject;
class Text;

class SpeedPanel : public BasePanel {
public:
    GameObject* speedImage = nullptr;
    Text* speedText = nullptr;
    Animator* animator = nullptr;

    static constexpr float kSlowSpeed = 0.7f;
    static constexpr float kFastSpeed = 1.5f;
    static constexpr float kPulseDelay = 1.0f;
    static constexpr float kPulseSeconds = 0.1f;
    static constexpr float kPulseScale = 1.25f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect();

private:
    void StopShow();

    Vector3 _normalScale{1, 1, 1};
};

}  // namespace strata
