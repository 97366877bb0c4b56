#pragma once
// A stand-alone walker that follows a layer's route at the miners' speed, for showing a path
// without the miners' state machine (menus, trailers, checking a world's routes).
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace strata {

class LayerPath;

class DemoScript : public Component {
public:
    LayerPath* path = nullptr;
    int index = 0;  // the route point walked to next

    // One hop to the next route point over half a second, then a turn toward the one after.
    void Move();

    void Update() override;

    static void Reflect();

    static constexpr float kReachedWithin = 0.01f;
    static constexpr float kTurnSeconds = 0.05f;
    static constexpr float kMoveSeconds = 0.5f;

private:
    int PointCount() const;
    void TurnToward(Vector3 point);

    TweenPtr _turn;
};

}  // namespace strata
