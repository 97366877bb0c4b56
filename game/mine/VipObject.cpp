/*
 * Places, shows and hides the character, and turns a press and release on it into a request for
 * the VIP panel. Update keeps a half-finished tap in _pressed between frames and asks IsUnder at
 * both ends; OnTap then checks the interface once more before the panel opens.
 */
#include "game/mine/VipObject.h"

#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/GameManager.h"
#include "game/mine/ScreenRay.h"
#include "game/ui/GamePlayGui.h"

namespace strata {

namespace {

bool OverInterface() { return GameManager::Instance && GameManager::Instance->IsPointerOverUi(); }

}  // namespace

void VipObject::Show(Transform* spawn) {
    // Moved before it is switched on, so it does not appear at its old place first. Without a
    // spawn point it stays where it last stood.
    if (spawn) transform->SetPosition(spawn->position());
    gameObject->SetActive(true);
}

void VipObject::Hide() { gameObject->SetActive(false); }

// A press begun before the character was hidden must not complete a tap on its next visit.
void VipObject::OnDisable() { _pressed = false; }

void VipObject::Update() {
    // Press and release both on the character make a tap; a press that went down on the
    // interface is the interface's.
    if (Input::GetMouseButtonDown(0)) _pressed = !OverInterface() && IsUnder(Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) {
        const bool tapped = _pressed && IsUnder(Input::mousePosition());
        _pressed = false;
        if (tapped) OnTap();
    }
}

void VipObject::OnTap() {
    if (OverInterface()) return;
    if (GamePlayGui::Instance) GamePlayGui::Instance->ShowVipPanel();
}

bool VipObject::IsUnder(Vector2 screenPoint) const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    // Only the character's own layer is tested: layer 3 gives mask 8, so colliders on other layers
    // neither catch nor block the ray.
    if (!Physics::Raycast(ScreenRay::FromCamera(*camera, screenPoint), hit, kMaxTapDistance, 1 << gameObject->layer))
        return false;
    return hit.collider && hit.collider->transform->IsChildOf(transform);
}

void VipObject::Reflect() {
    Registrar<VipObject>("VipObject")
        .Field("_pressed", &VipObject::_pressed)
        .Operation("Show", &VipObject::Show)
        .Operation("Hide", &VipObject::Hide)
        .Operation("OnTap", &VipObject::OnTap);
}

}  // namespace strata
