#include "engine/ui/Canvas.h"

#include "engine/input/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace strata {

Canvas::Canvas() { RectTransform::StructureChanged(); }
Canvas::~Canvas() { RectTransform::StructureChanged(); }

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    // Asked for many times a frame (every frame's layout check, every placement); the same
    // screen and settings give the same scale.
    const ScaleInputs inputs{Screen::width(), Screen::height(), referenceResolution, matchWidthOrHeight};
    if (_scaleKnown && inputs == _scaleInputs) return _scale;
    float rw = referenceResolution.x > 0 ? referenceResolution.x : static_cast<float>(Screen::defaultWidth);
    float rh = referenceResolution.y > 0 ? referenceResolution.y : static_cast<float>(Screen::defaultHeight);
    // Blend in log space, so a screen twice as wide and half as high gives 1 at a match of 0.5.
    float logWidth = std::log2(static_cast<float>(Screen::width()) / rw);
    float logHeight = std::log2(static_cast<float>(Screen::height()) / rh);
    float m = std::isfinite(matchWidthOrHeight) ? math::Clamp01(matchWidthOrHeight) : 0.0f;
    _scale = std::exp2(logWidth + (logHeight - logWidth) * m);
    _scaleInputs = inputs;
    _scaleKnown = true;
    return _scale;
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Each canvas found further up replaces the last, so the topmost wins; without one the canvas
    // is its own root.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

// A nested canvas's own renderMode plays no part here; the root's decides.
bool Canvas::isScreenSpace() const { return rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay; }

bool Canvas::drivesTransform() const { return renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas(); }

Vector3 Canvas::CanvasToScreen(Vector3 local) const {
    float s = scaleFactor();
    // At scale 1 on 1080 x 1920, the origin lands on (540, 960). Depth passes through unscaled.
    return {Screen::width() * 0.5f + local.x * s, Screen::height() * 0.5f + local.y * s, local.z};
}

Vector3 Canvas::ScreenToCanvas(Vector3 screen) const {
    float s = scaleFactor();
    return {(screen.x - Screen::width() * 0.5f) / s, (screen.y - Screen::height() * 0.5f) / s, screen.z};
}

void Canvas::ApplyToTransform() {
    if (!drivesTransform()) return;
    float s = scaleFactor();
    transform->SetPosition(Vector3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f));
    transform->SetRotation(math::Identity());
    transform->localScale = Vector3(s, s, 1.0f);
}

void Canvas::OnEnable() {
    UiSystem::Current().AddCanvas(this);
    ApplyToTransform();
}

void Canvas::OnDisable() { UiSystem::Current().RemoveCanvas(this); }

void Canvas::Reflect() {
    Registrar<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Property<float>("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });
}

}  // namespace strata
