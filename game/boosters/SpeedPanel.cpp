#include "game/boosters/SpeedPanel.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ui/Accessibility.h"

namespace strata {

void SpeedPanel::Awake() {
    // Read once, before a pulse can change it; later pulses and resets are measured from this
    // value.
    if (speedImage) _normalScale = speedImage->transform.localScale;
}

// Every showing starts over from x1, whatever a previous showing left running.
void SpeedPanel::OnEnable() {
    StopShow();
    if (animator) animator->speed = kSlowSpeed;
    if (speedText) speedText->text = "x1";
    if (!speedImage) return;
    Transform* t = &speedImage->transform;
    Vector3 normal = _normalScale;
    // Under reduced motion the pulse keeps its time (x2 comes as it would) without the swell.
    const float swell = Accessibility::ReducedMotion() ? 1.0f : kPulseScale;
    Tweens::Scale(t, normal * swell, kPulseSeconds)
        ->SetEase(Ease::Linear)
        .SetDelay(kPulseDelay)
        .OnComplete([this, t, normal] {
            Tweens::Scale(t, normal, kPulseSeconds)->SetEase(Ease::Linear).OnComplete([this] {
                if (animator) animator->speed = kFastSpeed;
                if (speedText) speedText->text = "x2";
            });
        });
}

void SpeedPanel::OnDisable() { StopShow(); }

void SpeedPanel::StopShow() {
    if (!speedImage) return;
    Tweens::Kill(&speedImage->transform);
    speedImage->transform.localScale = _normalScale;
}

void SpeedPanel::Reflect() {
    Registrar<SpeedPanel, BasePanel>("SpeedPanel")
        .Field("speedImage", &SpeedPanel::speedImage)
        .Field("speedText", &SpeedPanel::speedText)
        .Field("animator", &SpeedPanel::animator);
}

}  // namespace strata
