/*
 * Turns touches into camera movement: two fingers change the field of view, one finger raises,
 * lowers or turns the rig. UpdateCamera stores the world's limits, and SetUp waits for loading to
 * finish before it attaches the camera to camRotator and lets Update work. Drag only moves the
 * goals currentValue and _desiredRot; Smooth then eases camRotator towards them. A finger that
 * went down on a UI control is remembered in _controlFinger and does not steer the camera.
 */
#include "game/mine/CameraTouchScript.h"

#include "engine/core/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GameManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace strata {

// The touch records read and write as {fingerId, position, deltaPosition, phase}, so the
// automation driver sees the camera's working values like any other field.
static void to_json(Json& j, const Touch& t) {
    j = Json{{"fingerId", t.fingerId},
             {"position", Codec<Vector2>::ToJson(t.position)},
             {"deltaPosition", Codec<Vector2>::ToJson(t.deltaPosition)},
             {"phase", Codec<TouchPhase>::ToJson(t.phase)}};
}

static void from_json(const Json& j, Touch& t) {
    // Filled apart from t, so a failed read leaves the caller's touch unchanged. Fields missing
    // from the JSON keep the defaults of a new Touch.
    Touch read;
    read.fingerId = j.value("fingerId", 0);
    const RefResolver& none = GlobalResolver();
    std::string error;
    // FromJson answers an error text, empty on success, so the faults of all three fields are
    // gathered before the throw.
    if (j.contains("position")) error += Codec<Vector2>::FromJson(j["position"], read.position, none);
    if (j.contains("deltaPosition")) error += Codec<Vector2>::FromJson(j["deltaPosition"], read.deltaPosition, none);
    if (j.contains("phase")) error += Codec<TouchPhase>::FromJson(j["phase"], read.phase, none);
    if (!error.empty()) throw std::invalid_argument("touch: " + error);
    t = read;
}

namespace {
bool Lifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

// ---- Set-up ----

void CameraTouchScript::UpdateCamera(Transform* rotatePoint, float cameraMinFov, float cameraMaxFov,
                                     float maxUpPosition, float maxBottomPosition) {
    // A world with its limits the wrong way round still gets a usable camera.
    if (cameraMinFov > cameraMaxFov) {
        Debug::LogWarning("CameraTouchScript: the world's cameraMinFov is above its cameraMaxFov; using them swapped");
        // Pinch passes these limits to std::clamp, whose behaviour is undefined when the lower one
        // is above the upper. Limits of 60 and 30 become 30 and 60.
        std::swap(cameraMinFov, cameraMaxFov);
    }
    if (maxBottomPosition > maxUpPosition) {
        Debug::LogWarning(
            "CameraTouchScript: the world's maxBottomPosition is above its maxUpPosition; using them swapped");
        std::swap(maxBottomPosition, maxUpPosition);
    }
    _mainCamera = Camera::main();
    if (!_mainCamera) _mainCamera = GetComponent<Camera>();
    target = rotatePoint;
    minFov = cameraMinFov;
    maxFov = cameraMaxFov;
    // The view starts at its widest.
    if (_mainCamera) _mainCamera->fieldOfView = cameraMaxFov;
    cameraUpperLimit = maxUpPosition;
    cameraLowerLimit = maxBottomPosition;
}

void CameraTouchScript::Start() { StartCoroutine(SetUp()); }

// Holds Update back through _isLoadingDone until the game reports that loading is done.
Routine CameraTouchScript::SetUp() {
    // The world reports loading done only once it is placed, so UpdateCamera has run by then.
    while (!GameManager::Instance || !GameManager::Instance->isLoadingDone) co_await NextFrame{};
    _isLoadingDone = true;
    if (camRotator) {
        // The rotator moves before the camera becomes its child; the other way round, the camera
        // would be carried along.
        if (target) camRotator->SetPosition(target->position());
        transform->SetParent(camRotator, true);
        // Starting from the rotator's present heading keeps Smooth from turning the camera before
        // the first swipe.
        _desiredRot = camRotator->eulerAngles().y;
    } else {
        Debug::LogError("CameraTouchScript: no camRotator; the camera stays where it is");
    }
    _mainCamera = Camera::main();
    if (!_mainCamera) _mainCamera = GetComponent<Camera>();
}

// ---- Every frame ----

void CameraTouchScript::Update() {
    if (!_isLoadingDone) return;
    const float dt = Time::deltaTime();
    const int touches = Input::touchCount();
    if (touches == 2) Pinch(dt);
    if (touches == 1) {
        // False means a control has the finger. Returning here also skips Smooth, so the rig
        // stands still for that frame.
        if (!Drag(dt)) return;
    } else if (Lifted(_touch.phase)) {
        // _touch is the last touch Drag read, so this ends a swipe whose finger has since been
        // lifted.
        _mIsSwiping = false;
    }
    // With no finger down, no control can still own one, even if its lift was never seen by Drag.
    if (touches == 0) _controlFinger = -1;
    Smooth(dt);
}

void CameraTouchScript::Pinch(float dt) {
    _touchZero = Input::GetTouch(0);
    _touchOne = Input::GetTouch(1);
    // Position minus the latest movement gives where the finger was before. Fingers 200 apart then
    // and 220 now give a difference of -20, which narrows the view by 20 * perspectiveZoomSpeed *
    // dt.
    _touchZeroPrevPos = _touchZero.position - _touchZero.deltaPosition;
    _touchOnePrevPos = _touchOne.position - _touchOne.deltaPosition;
    _prevTouchDeltaMag = glm::length(_touchZeroPrevPos - _touchOnePrevPos);
    _touchDeltaMag = glm::length(_touchZero.position - _touchOne.position);
    _deltaMagnitudeDiff = _prevTouchDeltaMag - _touchDeltaMag;
    if (!_mainCamera) return;
    // Fingers closing widen the view (zoom out), spreading narrows it.
    const float fov = _mainCamera->fieldOfView + _deltaMagnitudeDiff * perspectiveZoomSpeed * dt;
    _mainCamera->fieldOfView = std::clamp(fov, minFov, maxFov);
}

// Answers false when the touch belongs to a control, true when the camera may use it. A swipe is
// measured from the start point stored in an earlier frame.
bool CameraTouchScript::Drag(float dt) {
    _touch = Input::GetTouch(0);
    // Ownership is taken when the finger goes down and lasts until it lifts, so sliding off a
    // button does not begin to move the camera.
    if (_touch.phase == TouchPhase::Began && OverControl(_touch)) _controlFinger = _touch.fingerId;
    const bool ownedByControl = _touch.fingerId == _controlFinger;
    // ownedByControl was read before this release, so the lifting frame itself still counts as the
    // control's.
    if (ownedByControl && Lifted(_touch.phase)) _controlFinger = -1;
    if (ownedByControl || OverControl(_touch)) {
        _mIsSwiping = false;
        return false;
    }

    if (_mIsSwiping) {
        const float width = static_cast<float>(std::max(1, Input::screenWidth()));
        // Both components over the width, so a drag counts the same in either direction.
        const Vector2 d = (_touch.position - _mStartingTouch) / width;
        if (glm::length(d) > kSwipeThreshold) {
            const float step = verticalSpeedMultiplier * dt;
            if (std::abs(d.y) > std::abs(d.x)) {
                // The finger moving down the screen lifts the camera.
                if (d.y < 0) {
                    // The limit is tested before the step, so currentValue can end up past it by
                    // less than one step.
                    if (currentValue < cameraUpperLimit) currentValue += step;
                } else if (currentValue > cameraLowerLimit) {
                    currentValue -= step;
                }
            } else {
                // Only the direction of the drag counts, not its length: each recognised swipe
                // turns by rotSpeed * dt.
                _desiredRot += (d.x < 0 ? -1.0f : 1.0f) * rotSpeed * dt;
            }
            _mIsSwiping = false;
        }
    }
    // The start point moves along with the finger, so the next comparison covers only the movement
    // since this frame.
    if (_touch.phase == TouchPhase::Began || _touch.phase == TouchPhase::Moved) {
        _mStartingTouch = _touch.position;
        _mIsSwiping = true;
    }
    return true;
}

void CameraTouchScript::Smooth(float dt) {
    if (!camRotator) return;
    // The share of the remaining way covered this frame: dt 0.02 with damping 5 gives 0.1. The
    // clamp to 1 stops a long frame from overshooting the goal.
    const float t = math::Clamp01(dt * _damping);
    const Vector3 here = camRotator->position();
    // Only the height comes from swipes; x and z are eased to 0.
    const Vector3 aim(0.0f, currentValue, 0.0f);
    camRotator->SetPosition(here + (aim - here) * t);
    camRotator->SetRotation(glm::slerp(camRotator->rotation(), math::Euler(0.0f, _desiredRot, 0.0f), t));
}

bool CameraTouchScript::OverControl(const Touch& touch) const {
    const GameManager* gm = GameManager::Instance;
    // The game manager's event system comes first, then the current one. With neither, no touch
    // counts as being over a control.
    const EventSystem* events = gm && gm->eventSystem ? gm->eventSystem : EventSystem::current;
    return events && events->IsPointerOverGameObject(touch.fingerId);
}

void CameraTouchScript::Reflect() {
    Registrar<CameraTouchScript>("CameraTouchScript")
        .Field("camRotator", &CameraTouchScript::camRotator)
        .Field("target", &CameraTouchScript::target)
        .Field("cameraUpperLimit", &CameraTouchScript::cameraUpperLimit)
        .Field("cameraLowerLimit", &CameraTouchScript::cameraLowerLimit)
        .Field("currentValue", &CameraTouchScript::currentValue)
        .Field("verticalSpeedMultiplier", &CameraTouchScript::verticalSpeedMultiplier)
        .Field("minFov", &CameraTouchScript::minFov)
        .Field("maxFov", &CameraTouchScript::maxFov)
        .Field("perspectiveZoomSpeed", &CameraTouchScript::perspectiveZoomSpeed)
        .Field("rotSpeed", &CameraTouchScript::rotSpeed)
        .Field("_damping", &CameraTouchScript::_damping)
        .Field("_desiredRot", &CameraTouchScript::_desiredRot)
        .Field("_mIsSwiping", &CameraTouchScript::_mIsSwiping)
        .Field("_mStartingTouch", &CameraTouchScript::_mStartingTouch)
        .Field("_touch", &CameraTouchScript::_touch)
        .Field("_touchZero", &CameraTouchScript::_touchZero)
        .Field("_touchOne", &CameraTouchScript::_touchOne)
        .Field("_touchZeroPrevPos", &CameraTouchScript::_touchZeroPrevPos)
        .Field("_touchOnePrevPos", &CameraTouchScript::_touchOnePrevPos)
        .Field("_prevTouchDeltaMag", &CameraTouchScript::_prevTouchDeltaMag)
        .Field("_touchDeltaMag", &CameraTouchScript::_touchDeltaMag)
        .Field("_deltaMagnitudeDiff", &CameraTouchScript::_deltaMagnitudeDiff)
        .Field("_mainCamera", &CameraTouchScript::_mainCamera)
        .Field("_isLoadingDone", &CameraTouchScript::_isLoadingDone)
        .Field("_controlFinger", &CameraTouchScript::_controlFinger)
        .Operation("UpdateCamera", &CameraTouchScript::UpdateCamera);
}

}  // namespace strata
