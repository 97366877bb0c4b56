#include "engine/ui/Graphic.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace strata {

RectTransform* Graphic::rectTransform() const { return gameObject->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject->GetComponentInParent<Canvas>(); }

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::GroupAlpha(gameObject); }

void Graphic::Reflect() {
    Registrar<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace strata
