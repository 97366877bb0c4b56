#pragma once
// The player's view of the mine: the camera hangs on a rig that slides up and down the shaft's
// axis and turns around it. One finger dragged up or down moves the rig, dragged sideways turns
// it; two fingers pinch to zoom. Every move is smoothed, and each world sets the limits.
#include "engine/core/Component.h"
#include "engine/input/Touch.h"

namespace strata {

class Camera;

class CameraTouchScript : public Component {
public:
    Transform* camRotator = nullptr;        // the rig; the camera becomes its child when play starts
    Transform* target = nullptr;            // the world's rotate point; the rig starts there
    float cameraUpperLimit = 25.0f;         // highest rig height
    float cameraLowerLimit = 5.0f;          // lowest rig height
    float currentValue = 25.0f;             // the rig height the camera is heading for
    float verticalSpeedMultiplier = 20.0f;  // units per second of dragging
    float minFov = 15.0f;
    float maxFov = 90.0f;
    float perspectiveZoomSpeed = 0.5f;  // degrees per pixel of pinch change per second
    float rotSpeed = 60.0f;             // degrees per second of sideways dragging

    // The move of one frame's finger, as a share of the screen width, above which a drag counts.
    static constexpr float kSwipeThreshold = 0.025f;

    // Called by the world when it wakes: its rotate point and limits, fully zoomed out.
    void UpdateCamera(Transform* rotatePoint, float cameraMinFov, float cameraMaxFov, float maxUpPosition,
                      float maxBottomPosition);

    bool isLoadingDone() const { return _isLoadingDone; }
    float desiredRot() const { return _desiredRot; }
    bool isSwiping() const { return _mIsSwiping; }

    void Start() override;
    void Update() override;

    static void Reflect();

private:
    Routine SetUp();
    void Pinch(float dt);
    // False when the finger lies over a control: the rest of the frame is skipped.
    bool Drag(float dt);
    void Smooth(float dt);
    bool OverControl(const Touch& touch) const;

    float _damping = 5.0f;
    float _desiredRot = 0.0f;
    bool _mIsSwiping = false;
    Vector2 _mStartingTouch{0, 0};
    Touch _touch{};
    Touch _touchZero{};
    Touch _touchOne{};
    Vector2 _touchZeroPrevPos{0, 0};
    Vector2 _touchOnePrevPos{0, 0};
    float _prevTouchDeltaMag = 0.0f;
    float _touchDeltaMag = 0.0f;
    float _deltaMagnitudeDiff = 0.0f;
    Camera* _mainCamera = nullptr;
    bool _isLoadingDone = false;
    // A finger that went down on a control; its whole drag belongs to the interface, so it is
    // ignored until it lifts, even after it slides off the control. -1: none.
    int _controlFinger = -1;
};

}  // namespace strata
