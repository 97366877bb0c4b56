/*
 * Hands the UI component types to the reflection registry, one Reflect call each; a new UI
 * component needs its call here before scene bindings can name it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace strata {

void RegisterUiTypes() {
    Canvas::Reflect();
    RectTransform::Reflect();
    CanvasGroup::Reflect();
    Mask::Reflect();
    RectMask2D::Reflect();
    Graphic::Reflect();
    Image::Reflect();
    Text::Reflect();
    // Has to come before Toggle, which derives from Selectable, so that the base is already known
    // when the derived type registers.
    Selectable::Reflect();
    Button::Reflect();
    Toggle::Reflect();
    ToggleGroup::Reflect();
    Slider::Reflect();
    ScrollRect::Reflect();
    EventSystem::Reflect();
}

}  // namespace strata
