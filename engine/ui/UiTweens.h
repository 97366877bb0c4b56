#pragma once
// Tweens of UI values, on top of the engine's tweens: each targets the component it changes
// (so Tweens::Kill(component) stops it, and it dies quietly with the component) and is linked
// to the component's object. Start values are read when the tween starts, after any delay.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace strata {

class CanvasGroup;
class Component;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

class UiTweens {
public:
    static TweenPtr Fill(Image* image, float to, float duration);
    static TweenPtr Fade(CanvasGroup* group, float to, float duration);
    static TweenPtr Fade(Graphic* graphic, float to, float duration);  // the colour's alpha
    static TweenPtr Tint(Graphic* graphic, Color to, float duration);
    static TweenPtr ScrollVertical(ScrollRect* scroll, float to, float duration);
    static TweenPtr ScrollHorizontal(ScrollRect* scroll, float to, float duration);
    static TweenPtr AnchorMove(RectTransform* rect, Vector2 to, float duration);
    // The element's transform scale (press bounces, pop-ups); the same as Tweens::Scale on it.
    static TweenPtr Scale(Component* element, Vector3 to, float duration);
};

}  // namespace strata
