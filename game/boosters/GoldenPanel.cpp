/*
 * Plays the multiplier climb whenever the panel is enabled: everything returns to x1, and a second
 * later two fills, the arrow and the count start in a staggered row. The count tween writes
 * _count, and ShowCount redraws the text and the steps from it. StopEffect runs on both enabling
 * and disabling, so a tween added to this panel has to be killed there too.
 */
#include "game/boosters/GoldenPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/Accessibility.h"

#include <string>

namespace strata {

void GoldenPanel::OnEnable() {
    StopEffect();
    if (goldenLayer) goldenLayer->SetFillAmount(0.0f);
    if (graphLayer) graphLayer->SetFillAmount(0.0f);
    if (arrow && arrowStart) arrow->transform.SetPosition(arrowStart->position());
    _count = 1;
    ShowCount();
    Invoke("ShowEffect", kEffectDelay);
}

void GoldenPanel::OnDisable() { StopEffect(); }

// Every reopening starts over from x1, so nothing of a previous showing may keep running.
void GoldenPanel::StopEffect() {
    CancelInvoke("ShowEffect");
    if (goldenLayer) Tweens::Kill(goldenLayer);
    if (graphLayer) Tweens::Kill(graphLayer);
    if (arrow) Tweens::Kill(&arrow->transform);
    // The count tween belongs to no image or transform; ShowEffect makes this panel its target,
    // and that is how this call finds it.
    Tweens::Kill(this);
    for (Image* step : steps)
        if (step) {
            Tweens::Kill(&step->gameObject->transform);
            step->gameObject->transform.localScale = Vector3(1, 1, 1);
            step->color = stepColor;
        }
}

void GoldenPanel::ShowCount() {
    if (multiplierText) multiplierText->text = "x" + std::to_string(_count);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Image* step = steps[i];
        if (!step) continue;
        const bool lit = static_cast<int>(i) < _count;
        // The colour doubles as the memory of what was lit, so a step hops only when it changes:
        // from x2 to x3 only steps[2] does. With equal colours no step would hop.
        const bool wasLit = step->color == litStepColor;
        step->color = lit ? litStepColor : stepColor;
        if (!lit || wasLit || Accessibility::ReducedMotion()) continue;
        // A step that lights up hops once.
        Transform* t = &step->gameObject->transform;
        Tweens::Kill(t);
        // A hop cut short leaves the scale somewhere between 1 and 1.12; the new one must start
        // from 1, since the yoyo returns to its start.
        t->localScale = Vector3(1, 1, 1);
        Tweens::Scale(t, Vector3(kStepPop, kStepPop, 1.0f), kStepPopSeconds)
            ->SetLoops(2, LoopType::Yoyo)
            .SetLink(step->gameObject);
    }
}

void GoldenPanel::ShowEffect() {
    if (goldenLayer) UiTweens::Fill(goldenLayer, 1.0f, kStepSeconds)->SetEase(Ease::Linear);
    if (graphLayer) UiTweens::Fill(graphLayer, 1.0f, kStepSeconds)->SetEase(Ease::Linear).SetDelay(kStagger);
    // The fills start at 0 and 0.2 s, the arrow and the count at 0.4 s, so the climb ends 2.4 s
    // after opening.
    float arrowDelay = 2.0f * kStagger;
    if (arrow && arrowEnd)
        Tweens::Move(&arrow->transform, arrowEnd->position(), kStepSeconds)->SetEase(Ease::Linear).SetDelay(arrowDelay);
    // The count climbs while the arrow moves.
    Tweens::Int(_count, kTopMultiplier, kStepSeconds,
                [this](int value) {
                    _count = value;
                    ShowCount();
                })
        ->SetEase(Ease::Linear)
        .SetDelay(arrowDelay)
        .SetTarget(this)
        .SetLink(gameObject);
}

void GoldenPanel::Reflect() {
    Registrar<GoldenPanel, BasePanel>("GoldenPanel")
        .Field("goldenLayer", &GoldenPanel::goldenLayer)
        .Field("graphLayer", &GoldenPanel::graphLayer)
        .Field("arrow", &GoldenPanel::arrow)
        .Field("arrowStart", &GoldenPanel::arrowStart)
        .Field("arrowEnd", &GoldenPanel::arrowEnd)
        .Field("multiplierText", &GoldenPanel::multiplierText)
        .Field("steps", &GoldenPanel::steps)
        .Field("stepColor", &GoldenPanel::stepColor)
        .Field("litStepColor", &GoldenPanel::litStepColor)
        .Field("_count", &GoldenPanel::_count)
        .Operation("ShowEffect", &GoldenPanel::ShowEffect);
}

}  // namespace strata
