#pragma once
// Scrolls the main texture of a shared material along its V axis, for moving surfaces
// (a conveyor, running water). Every renderer using the material scrolls with it; the offset
// moved is the material's main texture offset.
#include "engine/core/Component.h"

namespace strata {

class Material;

class OffSetMover : public Component {
public:
    Material* material = nullptr;
    float scrollSpeed = 0.5f;
    float speedBooster = 1.0f;

    void Update() override;

    static void Reflect();
};

}  // namespace strata
