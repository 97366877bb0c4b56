/*
 * Remembers each graphic's colour at Awake, then watches the control after each frame's updates
 * and recolours the graphics only when its interactable state flips.
 */
#include "game/ui/GreyWhenDisabled.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace strata {

Color GreyWhenDisabled::Greyed(Color c, float saturation, float brightness) {
    // Pulls each channel toward the weighted brightness, then dims it; alpha is kept. With the
    // default settings pure red has luma 0.299 and becomes about (0.34, 0.22, 0.22).
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto mix = [&](float v) { return std::clamp((luma + (v - luma) * saturation) * brightness, 0.0f, 1.0f); };
    return Color{mix(c.r), mix(c.g), mix(c.b), c.a};
}

void GreyWhenDisabled::Awake() {
    if (!control) control = GetComponent<Selectable>();
    _colors.clear();
    // A null graphic still gets an entry, keeping both lists aligned by index.
    for (Graphic* g : graphics) _colors.push_back(g ? g->color : Color::White());
}

void GreyWhenDisabled::LateUpdate() {
    if (!control) return;
    bool enabled = control->IsInteractable();
    if (_shown == (enabled ? 1 : 0)) return;
    Apply(enabled);
}

void GreyWhenDisabled::Apply(bool enabled) {
    _shown = enabled ? 1 : 0;
    for (std::size_t i = 0; i < graphics.size() && i < _colors.size(); ++i)
        if (Graphic* g = graphics[i]) g->color = enabled ? _colors[i] : Greyed(_colors[i], saturation, brightness);
}

void GreyWhenDisabled::Reflect() {
    Registrar<GreyWhenDisabled>("GreyWhenDisabled")
        .Field("control", &GreyWhenDisabled::control)
        .Field("graphics", &GreyWhenDisabled::graphics)
        .Field("saturation", &GreyWhenDisabled::saturation)
        .Field("brightness", &GreyWhenDisabled::brightness);
}

}  // namespace strata
