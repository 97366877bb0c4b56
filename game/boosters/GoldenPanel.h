#pragma once
// The offer of the golden booster. Each time it shows, the earnings multiplier climbs from x1
// to x4 in a short animation; the reward itself is the world's golden effect, paid through the
// panel's reward button. The gauge is a staircase of one step per multiplier: the steps up to
// the multiplier shown are lit, so the climb reads at a glance.
#include "engine/core/Math.h"
#include "game/ui/BasePanel.h"

#include <vector>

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
    std::vector<Image*> steps;  // x1, x2, x3, x4
    Color stepColor = Color::White();
    Color litStepColor = Color::White();

    static constexpr int kTopMultiplier = 4;
    static constexpr float kEffectDelay = 1.0f;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kStagger = 0.2f;
    static constexpr float kStepPop = 1.12f;
    static constexpr float kStepPopSeconds = 0.12f;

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
