#include "engine/ui/Image.h"

#include "engine/reflect/Reflect.h"

#include <cmath>

namespace strata {

void Image::SetFillAmount(float value) {
    if (std::isnan(value)) return;
    _fillAmount = math::Clamp01(value);
}

void Image::Reflect() {
    Registrar<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
}

}  // namespace strata
