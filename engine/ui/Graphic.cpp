/*
 * Answers what the renderer needs to know about one graphic by combining its own fields with the
 * objects around it. Colour and scale come from the control that targets it, fading from the
 * canvas groups, and clipping from the masks above. Nothing is kept between calls, so each answer
 * follows the current state of those objects.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace strata {

RectTransform* Graphic::rectTransform() const { return gameObject->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject->GetComponentInParent<Canvas>(); }

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::GroupAlpha(gameObject); }

bool Graphic::IsDrawn() const {
    if (IsDestroyed() || !isActiveAndEnabled()) return false;
    auto* mask = gameObject->GetComponent<Mask>();
    // A disabled mask does not hide its graphic, whatever showMaskGraphic says.
    return !(mask && mask->enabled() && !mask->showMaskGraphic);
}

Selectable* Graphic::Control() const {
    auto targeting = [this](const GameObject* o) -> Selectable* {
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->TargetGraphic() == this) return s;
        return nullptr;
    };
    // The graphic's own object wins over its parent; controls further up are not considered.
    if (Selectable* s = targeting(gameObject)) return s;
    Transform* parent = transform->parent();
    return parent ? targeting(parent->gameObject()) : nullptr;
}

Color Graphic::DrawColor() const {
    Color c = color;
    if (Selectable* control = Control()) {
        Color tint = control->CurrentTint();
        // Tint and group alpha both multiply: alpha 1 with tint 0.5 and group 0.5 draws at 0.25.
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    c.a *= CanvasGroup::GroupAlpha(gameObject);
    return c;
}

float Graphic::DrawScale() const {
    Selectable* control = Control();
    return control ? control->CurrentScale() : 1.0f;
}

std::optional<Rect> Graphic::ClipRect() const {
    std::optional<Rect> clip;
    // Starts at the parent, so a mask does not clip the graphic on its own object.
    for (const Transform* t = transform->parent(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        auto* mask = o->GetComponent<Mask>();
        auto* rectMask = o->GetComponent<RectMask2D>();
        bool clips = (mask && mask->enabled()) || (rectMask && rectMask->enabled());
        auto* rt = o->GetComponent<RectTransform>();
        if (!clips || !rt) continue;
        Rect r = rt->screenRect();
        if (!clip) {
            clip = r;
            continue;
        }
        // Keeping hi at or above lo turns rectangles that do not meet into an empty one: x ranges
        // 0..10 and 20..30 give 20..20. An empty result hides everything, while nullopt means no
        // clipping.
        Vector2 lo = glm::max(clip->min(), r.min()), hi = glm::max(glm::min(clip->max(), r.max()), lo);
        clip = Rect::MinMax(lo, hi);
    }
    return clip;
}

void Graphic::Reflect() {
    Registrar<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace strata
