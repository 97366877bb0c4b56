#pragma once
// The VIP character: placed at the spawn point when it comes, hidden when it leaves, and a tap
// on it (press and release on it, not through the interface) opens the VIP panel.
#include "engine/core/Component.h"

#include <optional>

namespace strata {

class VipObject : public Component {
public:
    static constexpr float kMaxTapDistance = 600.0f;

    void Show(Transform* spawn);
    void Hide();
    // A tap on the character: the VIP panel opens unless a finger rests on the interface.
    void OnTap();

    void Update() override;
    void OnDisable() override;

    static void Reflect();

private:
    // Whether the screen point lies on the character, seen through the main camera.
    bool IsUnder(Vector2 screenPoint) const;

    bool _pressed = false;  // the pointer went down on the character
};

}  // namespace strata
