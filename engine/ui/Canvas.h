#pragma once
// The root of a UI: a screen-space canvas lays its children out on a reference resolution
// (portrait 1080 x 1920) scaled to the real screen, and gives them their drawing order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

namespace strata {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    // A canvas coming or going changes where the elements around it are placed.
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1080, 1920};
    // 0 fits the width of the reference to the screen, 1 the height, values between blend.
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;  // a nested canvas with a drawing order of its own

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units (the screen divided by the scale).
    Vector2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    bool isScreenSpace() const;
    // Starts a drawing order of its own: a root, or a nested canvas that overrides sorting.
    bool isSortRoot() const { return isRootCanvas() || overrideSorting; }
    // A screen-space root canvas places its own transform (the middle of the screen, scaled);
    // elsewhere the canvas is an ordinary UI object.
    bool drivesTransform() const;

    // Between the canvas's own units (origin in the middle) and screen pixels.
    Vector3 CanvasToScreen(Vector3 local) const;
    Vector3 ScreenToCanvas(Vector3 screen) const;
    void ApplyToTransform();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect();

private:
    // The last scale worked out, and what it was worked out from. Compared by value, so a match
    // that is not a number never equals itself and is worked out afresh each time.
    struct ScaleInputs {
        int width = 0, height = 0;
        Vector2 reference{0, 0};
        float match = 0.0f;
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs _scaleInputs;
    mutable float _scale = 1.0f;
    mutable bool _scaleKnown = false;
};

}  // namespace strata

STRATA_ENUM_NAMES(strata::RenderMode, "ScreenSpaceOverlay", "WorldSpace");
