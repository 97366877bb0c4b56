#pragma once
// The offer of the golden booster. Each time it shows, the earnings multiplier climbs from x1
// to x4 in a short animation; the reward itself is the world's golden effect, paid through the
// panel's reward button.
#include "game/ui/BasePanel.h"

namespace strata {

class Image;
class Text;

class GoldenPanel : public BasePanel {
public:
    Image* goldenLayer = nullptr;
    Image* graphLayer = nullptr;
    GameObject* arrow = nullptr;
    Transform* arrowStart = nullptr;
    Transform* arrowEnd = nullptr;
    Text* multiplierText = nullptr;

    static constexpr int kTopMultiplier = 4;
    static constexpr float kEffectDelay = 1.0f;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kStagger = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
    void ShowEffect();

    int count() const { return _count; }

    static void Reflect();

private:
    void StopEffect();
    void ShowCount();

    int _count = 1;  // the multiplier shown
};

}  // namespace strata
