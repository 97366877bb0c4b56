/*
 * Turns a change to a UI value into a tween that the engine's tween system runs. Apart from
 * scaling, a call checks its target, then passes a getter and a setter to one shared template,
 * which builds the tween, ties it to its target and hands it to the current engine's TweenSystem,
 * so an engine must be current by then. Scaling goes to the general Tweens instead.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <memory>
#include <string>

namespace strata {

namespace {

// A tween of nothing is the caller's mistake: a dead tween and a log line, not a crash.
TweenPtr Missing(const char* what) {
    // The caller still gets a non-null tween to chain calls on, but it is killed and never reaches
    // the TweenSystem.
    Debug::LogError(std::string("UiTweens::") + what + ": no target given");
    auto tween = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    tween->Kill();
    return tween;
}

// p is not clamped: from 0 to 10, p = 1.2 gives 12. Without the exact end case, a float going from
// 1e8 to 0.1 would finish at 0, since the 0.1 is lost in the subtraction.
template <class V>
V Mix(const V& from, const V& to, float p) {
    if (p == 1.0f) return to;  // the end value itself, not a sum that rounds near it
    return from + (to - from) * p;
}

// A value of a component: read at the start, written at every step.
template <class V, class C, class Get, class Set>
TweenPtr On(C* target, float duration, V to, Get get, Set set) {
    // Both callbacks share this one value: the first fills it at the start and the second reads it
    // at every step, so it has to outlive this call.
    auto from = std::make_shared<V>();
    auto tween = std::make_shared<Tween>(
        duration, [target, from, get] { *from = get(*target); },
        [target, from, to, set](float p) { set(*target, Mix(*from, to, p)); });
    // The callbacks hold a bare pointer to the component, so the tween is tied to it and its
    // object before it is added.
    tween->SetTarget(target).SetLink(target->gameObject);
    Engine::Current().System<TweenSystem>().Add(tween);
    return tween;
}

}  // namespace

TweenPtr UiTweens::Fill(Image* image, float to, float duration) {
    if (!image) return Missing("Fill");
    return On<float>(
        image, duration, to, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
}

TweenPtr UiTweens::Fade(CanvasGroup* group, float to, float duration) {
    if (!group) return Missing("Fade");
    return On<float>(
        group, duration, to, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; });
}

TweenPtr UiTweens::Fade(Graphic* graphic, float to, float duration) {
    if (!graphic) return Missing("Fade");
    return On<float>(
        graphic, duration, to, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; });
}

// Alpha is mixed along with the colour, so a Fade running on the same graphic writes the same
// channel and the later write of a frame wins.
TweenPtr UiTweens::Tint(Graphic* graphic, Color to, float duration) {
    if (!graphic) return Missing("Tint");
    auto asVector = [](Color c) { return Vector4(c.r, c.g, c.b, c.a); };
    return On<Vector4>(
        graphic, duration, asVector(to), [asVector](Graphic& g) { return asVector(g.color); },
        [](Graphic& g, Vector4 v) {
            g.color = {v.x, v.y, v.z, v.w};
        });
}

TweenPtr UiTweens::ScrollVertical(ScrollRect* scroll, float to, float duration) {
    if (!scroll) return Missing("ScrollVertical");
    return On<float>(
        scroll, duration, to, [](ScrollRect& s) { return s.verticalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); });
}

TweenPtr UiTweens::ScrollHorizontal(ScrollRect* scroll, float to, float duration) {
    if (!scroll) return Missing("ScrollHorizontal");
    return On<float>(
        scroll, duration, to, [](ScrollRect& s) { return s.horizontalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); });
}

TweenPtr UiTweens::AnchorMove(RectTransform* rect, Vector2 to, float duration) {
    if (!rect) return Missing("AnchorMove");
    return On<Vector2>(
        rect, duration, to, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

// The null check has to come first, because the transform is read from the element.
TweenPtr UiTweens::Scale(Component* element, Vector3 to, float duration) {
    if (!element) return Missing("Scale");
    return Tweens::Scale(element->transform, to, duration);
}

}  // namespace strata
