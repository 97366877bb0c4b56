/*
 * Runs the VIP's visits as a cycle: a delayed call ends in ShowVip, Update then walks the
 * character round vipPoints frame by frame, and HideVip ends the visit and starts the next delay.
 * The walk runs only while isVipShown is set, and _index names the point being walked to. Closing
 * the VIP panel is what calls HideVip.
 */
#include "game/mine/VipManager.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/economy/Preferences.h"
#include "game/mine/VipObject.h"

#include <algorithm>
#include <cmath>

namespace strata {

namespace {
// The same text as the operation name in Reflect; change both together.
const std::string kShowVip = "ShowVip";
}

void VipManager::Awake() {
    Instance = this;
    // Nobody is in the mine until the first visit.
    if (vipButton) vipButton->SetActive(false);
    if (vipObject) vipObject->Hide();
    if (Preferences::Instance().vip_bonus == 1) ScheduleVisit();
}

void VipManager::OnDestroy() {
    // A newer manager may have taken over Instance, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void VipManager::ScheduleVisit() {
    // One appearance is ever pending.
    CancelInvoke(kShowVip);
    // A negative setting counts as no delay: -5 becomes 0.
    Invoke(kShowVip, static_cast<float>(std::max(0, Preferences::Instance().vip_time_frequency)));
}

void VipManager::ShowVip() {
    if (vipButton) vipButton->SetActive(true);
    isVipShown = true;
    _index = 0;
    if (vipPoints.empty())
        Debug::LogWarning("VipManager: the world gives the VIP no points; it stands at its spawn point");
    if (vipObject) vipObject->Show(vipObjectSpawnPosition);
}

void VipManager::HideVip() {
    if (vipButton) vipButton->SetActive(false);
    isVipShown = false;
    if (vipObject) vipObject->Hide();
    ScheduleVisit();
}

void VipManager::UpdateScale(float levelDataVipScale) {
    if (vipObject) vipObject->transform->localScale = Vector3(levelDataVipScale);
}

bool VipManager::IsReached(Vector3 point) {
    return vipObject && math::Distance(vipObject->transform->position(), point) < kArrival;
}

void VipManager::RotateTowardsTarget(Vector3 point) {
    if (!vipObject) return;
    // The small offset keeps the direction from being zero when the VIP stands exactly on the
    // point; the yaw is then about 45 degrees.
    _tempRotation = point + Vector3(0.001f, 0.001f, 0.001f);
    Transform* t = vipObject->transform;
    const Vector3 to = _tempRotation - t->position();
    // About the vertical axis only: the visitor stays upright on a loop that climbs or dips.
    const Vector3 euler = t->eulerAngles();
    // With x as the first argument, a target straight along +z gives a yaw near 0 and one along +x
    // near 90.
    const float yaw = std::atan2(to.x, to.z) * math::Rad2Deg;
    // Two running turns would both write the same rotation, so the old one ends first.
    if (_turn && _turn->IsActive()) _turn->Kill();
    _turn = Tweens::Rotate(t, Vector3(euler.x, yaw, euler.z), kTurnSeconds);
    _turn->SetEase(Ease::Linear);
}

void VipManager::Update() {
    if (!isVipShown || !vipObject || vipPoints.empty()) return;
    // The list is public and may have shrunk since the last frame; the index is pulled back inside
    // it.
    _index = std::clamp(_index, 0, static_cast<int>(vipPoints.size()) - 1);
    Transform* point = vipPoints[static_cast<std::size_t>(_index)];
    // A null entry is passed over: the index moves on without a walk.
    if (point) {
        Transform* t = vipObject->transform;
        t->SetPosition(math::MoveTowards(t->position(), point->position(), kSpeed * Time::deltaTime()));
        if (!IsReached(point->position())) return;
    }
    // Wraps at the end of the loop: with 4 points, index 3 is followed by 0.
    _index = (_index + 1) % static_cast<int>(vipPoints.size());
    if (Transform* next = vipPoints[static_cast<std::size_t>(_index)]) RotateTowardsTarget(next->position());
}

void VipManager::Reflect() {
    Registrar<VipManager>("VipManager")
        .Field("vipObject", &VipManager::vipObject)
        .Field("vipButton", &VipManager::vipButton)
        .Field("vipObjectSpawnPosition", &VipManager::vipObjectSpawnPosition)
        .Field("vipPoints", &VipManager::vipPoints)
        .Field("isVipShown", &VipManager::isVipShown)
        .Field("_index", &VipManager::_index)
        .Field("_tempRotation", &VipManager::_tempRotation)
        .Operation("ShowVip", &VipManager::ShowVip)
        .Operation("HideVip", &VipManager::HideVip)
        .Operation("UpdateScale", &VipManager::UpdateScale)
        .Operation("IsReached", &VipManager::IsReached)
        .Operation("RotateTowardsTarget", &VipManager::RotateTowardsTarget);
}

}  // namespace strata
