#pragma once
// The helicopter of the box cycle: flies from its spawn point to the picking point, lets its
// rod and picker down, grabs the box with its hands, lifts it, flies off to the end point and
// is put back at the spawn point for the next cycle, which the world manager then closes.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace strata {

class HeliCopter : public Component {
public:
    Transform* rod = nullptr;     // stretched down on its Y axis
    Transform* picker = nullptr;  // the hook at the end of the rod; the box hangs from it
    std::vector<Transform*> hands;

    // The route: where it waits, where it picks the box up, where it leaves to.
    void AssignPath(Transform* point, Transform* cp, Transform* gp);
    void StartWorking(GameObject* target);
    void Going();

    static void Reflect();

    static constexpr float kFlightSeconds = 3.0f;
    static constexpr float kLowerSeconds = 1.0f;
    static constexpr float kHandSeconds = 0.2f;
    static constexpr float kGrabDelay = 0.25f;
    static constexpr float kLiftSeconds = 1.0f;
    static constexpr float kPickerDown = -0.4f;
    static constexpr float kPickerUp = 0.1f;

private:
    void LowerPicker();
    void Grab();
    void Arrived();
    // Runs `next` when the tween completes, or after `seconds` when there is nothing to tween.
    void Then(const TweenPtr& tween, float seconds, std::function<void()> next);

    Transform* _spawnPoint = nullptr;
    Transform* _pickingPoint = nullptr;
    Transform* _endPoint = nullptr;
    Quaternion _defaultRotation = math::Euler(0, 0, 0);
    Quaternion _pickUpRotation = math::Euler(0, 0, -90);
    GameObject* _target = nullptr;
};

}  // namespace strata
