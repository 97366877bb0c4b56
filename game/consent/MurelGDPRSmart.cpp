/*
 * Runs the dialog by switching its panels on and off, starting with the question. Agreeing hands
 * over to the ad manager and then destroys the dialog's own object.
 */
#include "game/consent/MurelGDPRSmart.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "game/ads/AdsManager.h"
#include "game/consent/PrivacyPage.h"

namespace strata {

// A panel left unset is skipped, so the callers need no null checks.
void MurelGDPRSmart::Show(GameObject* panel, bool visible) {
    if (panel) panel->SetActive(visible);
}

void MurelGDPRSmart::Start() {
    Show(agreeTermsPanel, true);
    Show(dontAgreeTermsPanel, false);
    Show(dontAgreeAndroid, false);
}

void MurelGDPRSmart::AgreeToTermsPressed() {
    // A second press before the dialog has gone changes nothing.
    if (_agreed) return;
    // Set before the ad manager is called, so a press arriving during that call is ignored as
    // well.
    _agreed = true;
    Debug::Log("GDPR accepted, lets run game");
    if (AdsManager::Instance) AdsManager::Instance->GDPRPopupAccepted();
    else Debug::LogError("Consent: no ad manager to record the consent");
    Destroy(gameObject);
}

void MurelGDPRSmart::DontAgreeToTermsPressed() {
    // Nothing was accepted: the log says what happened, not what the agree answer would say.
    Debug::Log("GDPR not accepted, the game waits in the consent dialog");
    // Only dontAgreeAndroid takes the question's place; dontAgreeTermsPanel stays hidden as Start
    // left it.
    Show(agreeTermsPanel, false);
    Show(dontAgreeAndroid, true);
}

void MurelGDPRSmart::BackToTermsPressed() {
    // Hides both disagree panels, so the way back works from either one.
    Show(dontAgreeAndroid, false);
    Show(dontAgreeTermsPanel, false);
    Show(agreeTermsPanel, true);
}

// The result is dropped, since PrivacyPage itself logs a missing device or address.
void MurelGDPRSmart::OpenPrivacyLink() { PrivacyPage::Open(); }

void MurelGDPRSmart::Reflect() {
    Registrar<MurelGDPRSmart>("MurelGDPRSmart")
        .Field("agreeTermsPanel", &MurelGDPRSmart::agreeTermsPanel)
        .Field("dontAgreeTermsPanel", &MurelGDPRSmart::dontAgreeTermsPanel)
        .Field("dontAgreeAndroid", &MurelGDPRSmart::dontAgreeAndroid)
        .Operation("AgreeToTermsPressed", &MurelGDPRSmart::AgreeToTermsPressed)
        .Operation("DontAgreeToTermsPressed", &MurelGDPRSmart::DontAgreeToTermsPressed)
        .Operation("OpenPrivacyLink", &MurelGDPRSmart::OpenPrivacyLink)
        .Operation("BackToTermsPressed", &MurelGDPRSmart::BackToTermsPressed);
}

}  // namespace strata
