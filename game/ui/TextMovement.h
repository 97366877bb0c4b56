#pragma once
// The floating earning text over a miner that paid: it faces the way the camera looks, shows
// one trip's pay (red while the golden effect runs), rises, and hides after a second.
#include "engine/core/Component.h"

namespace strata {

class Camera;
class TextMesh;

class TextMovement : public Component {
public:
    TextMesh* text = nullptr;
    Transform* target = nullptr;  // turned to face the camera

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void DisableObject();

    static constexpr float kRiseSpeed = 2.0f;
    static constexpr float kLifetime = 1.0f;

    static void Reflect();

private:
    Camera* _mainCam = nullptr;
};

}  // namespace strata
