/*
 * Runs one offer on a single float tween that both paints the ring and serves as the offer's
 * timer. ShowButton starts it, and its completion reaches DrainEnded, which resets the delay of
 * InGameBooster through a call by name. ShowBoosterPanel hides the button but leaves the tween
 * alone.
 */
#include "game/ui/ButtonScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/economy/Preferences.h"
#include "game/ui/GamePlayGui.h"
#include "game/ui/NamedCall.h"

namespace strata {

void ButtonScript::ShowButton() {
    gameObject->SetActive(true);
    // A new offer replaces one still draining, so the offers are armed once per offer.
    if (_drain) _drain->Kill();
    auto seconds = static_cast<float>(Preferences::Instance().bonus_timed_loop);
    if (fillAmountImage) fillAmountImage->SetFillAmount(1.0f);
    Image* ring = fillAmountImage;
    // Linear easing keeps the ring proportional to the time left: with 10 seconds, it stands at
    // 0.75 after 2.5.
    _drain = Tweens::Float(1.0f, 0.0f, seconds, [ring](float v) {
        if (ring) ring->SetFillAmount(v);
    });
    _drain->SetEase(Ease::Linear).SetTarget(this).SetLink(gameObject).OnComplete([this] { DrainEnded(); });
}

void ButtonScript::DrainEnded() {
    // After a press the button is already hidden, and only the call below still matters.
    gameObject->SetActive(false);
    NamedCall::Call("InGameBooster", "ResetDelay");
}

void ButtonScript::ShowBoosterPanel() {
    if (GamePlayGui* gui = GamePlayGui::Instance) {
        switch (currentBooster) {
            case BoosterType::Super: gui->ShowPopUp(gui->superBoosterPanel); break;
            case BoosterType::Golden: gui->ShowPopUp(gui->goldenDigPanel); break;
            case BoosterType::Speed: gui->ShowPopUp(gui->speedBoosterPanel); break;
        }
    }
    // The drain goes on: the next offer is armed when it would have ended.
    gameObject->SetActive(false);
}

void ButtonScript::OnDestroy() {
    // The completion callback captures this, so the tween must not outlive the button.
    if (_drain) _drain->Kill();
}

void ButtonScript::Reflect() {
    Registrar<ButtonScript>("ButtonScript")
        .Field("fillAmountImage", &ButtonScript::fillAmountImage)
        .Field("currentBooster", &ButtonScript::currentBooster)
        .Operation("ShowButton", &ButtonScript::ShowButton)
        .Operation("ShowBoosterPanel", &ButtonScript::ShowBoosterPanel);
}

}  // namespace strata
