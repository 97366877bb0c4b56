/*
 * Keeps a button's colours, shine and pulse in step with whether it can be pressed while a
 * rewarded video is awaited. Enabling sets counter to 1, and Update then reapplies the look
 * without a pulse each frame until IsVideoLoaded answers true. At that point counter drops to 0,
 * the look is applied once more with the pulse allowed, and Update does nothing further until the
 * next enable.
 */
#include "game/mine/EffectDisable.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Accessibility.h"

namespace strata {

namespace {
const char* const kShineName = "Shine";

constexpr long long kSearchEveryFrames = 30;

// The type is matched by its reflected name, which spares this code the class's header; the first
// match in the engine's order is kept.
Component* FindAdsManager() {
    Component* found = nullptr;
    Engine::Current().ForEachComponent([&](Component& c) {
        if (!found && c.typeInfo() && c.typeInfo()->IsA("AdsManager")) found = &c;
    });
    return found;
}

// Depth first: a child's whole subtree is searched before its next sibling, and the root's own
// name is not tested.
GameObject* FindByName(Transform* root, const std::string& name) {
    for (Transform* child : root->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
        if (GameObject* found = FindByName(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void EffectDisable::Awake() {
    Transform* root = button ? button->transform : transform;
    _shineEffect = FindByName(root, kShineName);
}

void EffectDisable::OnEnable() {
    counter = 1;
    _waitLogged = false;
}

void EffectDisable::OnDisable() {
    counter = 0;
    StopPulse();
}

// The ad manager's word on whether a rewarded video is ready; no ad manager, no video. The
// manager outlives scenes, so it is looked for now and then rather than in every frame.
bool EffectDisable::IsVideoLoaded() {
    Engine& engine = Engine::Current();
    if (!engine.IsLive(_adsManager)) {
        _adsManager = nullptr;
        // A failed search at frame 100 puts the next one at frame 130, and calls in between answer
        // false at once.
        if (engine.frameCount() < _nextSearchFrame) return false;
        _nextSearchFrame = engine.frameCount() + kSearchEveryFrames;
        _adsManager = FindAdsManager();
        if (!_adsManager) return false;
    }
    // A missing field or a value that is not a boolean counts as no video.
    const FieldInfo* field = _adsManager->typeInfo()->FindField("_isAdLoaded");
    if (!field) return false;
    const Json value = field->get(*_adsManager);
    return value.is_boolean() && value.get<bool>();
}

void EffectDisable::Update() {
    if (counter != 1) return;
    if (IsVideoLoaded()) {
        counter = 0;
        ApplyLook(true);
        Debug::Log("active button");
        return;
    }
    // Logged once per wait rather than every frame, so a session with no video does not fill
    // the log. The look follows the button meanwhile, without its pulse.
    if (!_waitLogged) {
        Debug::Log("active not button");
        _waitLogged = true;
        StopPulse();
    }
    ApplyLook(false);
}

void EffectDisable::ApplyLook(bool pulse) {
    const bool on = button && button->interactable;
    // With the button off, StopPulse runs on each call and puts the scale back to 1. With it on,
    // no pulse wanted and none running, the scale is left alone.
    if (on && pulse) StartPulse();
    else if (isPulsing() || !on) StopPulse();
    if (Engine::Current().IsLive(_shineEffect)) _shineEffect->SetActive(on);
    const Color color = on ? enableColor : disableColor;
    for (strata::Text* t : {Text, text1})
        if (t) t->color = color;
    if (adsLogo) adsLogo->gameObject->SetActive(!on);
    if (gemIconOnBtn) gemIconOnBtn->interactable = on;
}

void EffectDisable::StartPulse() {
    if (!button || isPulsing() || Accessibility::ReducedMotion()) return;
    _pulse = Tweens::Scale(button->transform, Vector3(kPulseScale), kPulseSeconds);
    // Up to 1.05 and back takes 0.9 seconds, repeated without end until StopPulse.
    _pulse->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void EffectDisable::StopPulse() {
    _pulse.reset();
    if (!button || !Engine::Current().IsLive(button)) return;
    Tweens::Kill(button->transform);
    button->transform->localScale = Vector3(1.0f);
}

void EffectDisable::Reflect() {
    Registrar<EffectDisable>("EffectDisable")
        .Field("button", &EffectDisable::button)
        .Field("gemIconOnBtn", &EffectDisable::gemIconOnBtn)
        .Field("Text", &EffectDisable::Text)
        .Field("text1", &EffectDisable::text1)
        .Field("enableColor", &EffectDisable::enableColor)
        .Field("disableColor", &EffectDisable::disableColor)
        .Field("adsLogo", &EffectDisable::adsLogo)
        .Field("_shineEffect", &EffectDisable::_shineEffect)
        .Field("counter", &EffectDisable::counter);
}

}  // namespace strata
