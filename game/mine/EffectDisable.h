#pragma once
// Dresses a rewarded-video button for whether it can be pressed: a shine and a slow pulse when
// it can, greyed texts and an ad mark when it cannot. It follows the button until the first
// video has loaded, then keeps that look until it is enabled again.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace strata {

class Button;
class Image;
class Text;

class EffectDisable : public Component {
public:
    Button* button = nullptr;
    Button* gemIconOnBtn = nullptr;  // optional second button (the gem price)
    strata::Text* Text = nullptr;
    strata::Text* text1 = nullptr;
    Color enableColor = Color::White();
    Color disableColor{0.6f, 0.6f, 0.6f, 1.0f};
    Image* adsLogo = nullptr;
    int counter = 0;  // 1 while waiting for a loaded video

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isPulsing() const { return _pulse && _pulse->IsActive(); }
    GameObject* shineEffect() const { return _shineEffect; }

    static void Reflect();

    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.45f;  // each way

private:
    void ApplyLook(bool pulse);
    void StartPulse();
    void StopPulse();
    bool IsVideoLoaded();

    GameObject* _shineEffect = nullptr;  // the child "Shine" of the button
    TweenPtr _pulse;
    bool _waitLogged = false;
    Component* _adsManager = nullptr;
    long long _nextSearchFrame = 0;
};

}  // namespace strata
