#pragma once
// The VIP visitor's schedule and walk: now and then the VIP shows up at the world's spawn point
// and walks its loop of points until the player has seen its panel; then it leaves and comes
// back after a fixed pause. Switched on and off by the "vip_bonus" setting.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace strata {

class VipObject;

class VipManager : public Component {
public:
    inline static VipManager* Instance = nullptr;

    VipObject* vipObject = nullptr;               // the character
    GameObject* vipButton = nullptr;              // shown while the VIP is in the mine
    Transform* vipObjectSpawnPosition = nullptr;  // from the world
    std::vector<Transform*> vipPoints;            // from the world: the loop, in order
    bool isVipShown = false;

    static constexpr float kArrival = 0.01f;
    static constexpr float kSpeed = 1.0f;  // units per second
    static constexpr float kTurnSeconds = 1.0f;

    void ShowVip();
    // Sends the VIP away and schedules its next visit.
    void HideVip();
    void UpdateScale(float levelDataVipScale);
    bool IsReached(Vector3 point);
    void RotateTowardsTarget(Vector3 point);

    int index() const { return _index; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect();

private:
    void ScheduleVisit();

    int _index = 0;
    Vector3 _tempRotation{0, 0, 0};
    TweenPtr _turn;
};

}  // namespace strata
