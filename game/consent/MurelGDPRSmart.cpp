/*
 * Runs the agree/disagree dialog by switching its panels and passing the answer on. On the first
 * launch, agreeing goes to the ad manager and closes the dialog, while disagreeing swaps panels
 * and leaves the question open. When reopened is set, disagreeing instead clears the stored
 * consent, tells the ad service and closes. _agreed is shared by both closing answers, so
 * whichever comes first is the one that counts.
 */
#include "game/consent/MurelGDPRSmart.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdsManager.h"
#include "game/consent/PrivacyPage.h"
#include "game/economy/Preferences.h"
#include "services/ServiceHub.h"
#include "services/ads/AdService.h"

namespace strata {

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

MurelGDPRSmart* MurelGDPRSmart::Reopen() {
    // A dialog already open is returned as it is, its reopened flag included: one from the first
    // launch keeps its first-launch answers.
    if (auto* open = Engine::Current().FindObjectOfType<MurelGDPRSmart>()) return open;
    GameObject* dialog = Resources::Instantiate(AdsManager::kConsentDialog);
    auto* smart = dialog ? dialog->GetComponent<MurelGDPRSmart>() : nullptr;
    if (!smart) {
        Debug::LogError("Consent: the consent dialog could not be opened from the settings");
        // An object made without the component is removed, since the caller gets no pointer to
        // close it by.
        if (dialog) Destroy(dialog);
        return nullptr;
    }
    smart->reopened = true;
    return smart;
}

void MurelGDPRSmart::WithdrawConsent() {
    Debug::Log("GDPR consent withdrawn in the settings");
    // Stored as the first answer is, so the next launch in a consent region asks again.
    Preferences::Instance().Set_gdpr_accepted(0);
    Prefs::Save();
    // The withdrawal is already stored at this point, so it stands even when there is no ad
    // service to tell.
    if (AdService* ads = ServiceHub::Current().ads) ads->SetHasUserConsent(false);
}

void MurelGDPRSmart::DontAgreeToTermsPressed() {
    if (reopened) {
        if (_agreed) return;
        _agreed = true;  // answered: a second press before the dialog has gone changes nothing
        WithdrawConsent();
        Destroy(gameObject);
        return;
    }
    // Nothing was accepted: the log says what happened, not what the agree answer would say.
    Debug::Log("GDPR not accepted, the game waits in the consent dialog");
    // _agreed stays false here, so the player can go back through BackToTermsPressed and still
    // agree.
    Show(agreeTermsPanel, false);
    Show(dontAgreeAndroid, true);
}

void MurelGDPRSmart::BackToTermsPressed() {
    // Hides both disagree panels, so it works whichever of them is showing.
    Show(dontAgreeAndroid, false);
    Show(dontAgreeTermsPanel, false);
    Show(agreeTermsPanel, true);
}

void MurelGDPRSmart::OpenPrivacyLink() { PrivacyPage::Open(); }

void MurelGDPRSmart::Reflect() {
    Registrar<MurelGDPRSmart>("MurelGDPRSmart")
        .Field("agreeTermsPanel", &MurelGDPRSmart::agreeTermsPanel)
        .Field("dontAgreeTermsPanel", &MurelGDPRSmart::dontAgreeTermsPanel)
        .Field("dontAgreeAndroid", &MurelGDPRSmart::dontAgreeAndroid)
        .Field("reopened", &MurelGDPRSmart::reopened)
        .Operation("AgreeToTermsPressed", &MurelGDPRSmart::AgreeToTermsPressed)
        .Operation("DontAgreeToTermsPressed", &MurelGDPRSmart::DontAgreeToTermsPressed)
        .Operation("OpenPrivacyLink", &MurelGDPRSmart::OpenPrivacyLink)
        .Operation("BackToTermsPressed", &MurelGDPRSmart::BackToTermsPressed);
}

}  // namespace strata
