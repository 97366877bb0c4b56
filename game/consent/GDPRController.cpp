/*
 * Runs a consent dialog whose validate button works only while two sliders both stand at exactly
 * 1. Start wires the controls; from then on a slider change leads to ValueChangeCheck, which sets
 * the fills and the button from the slider values. An accepted click runs clickAction, if set, and
 * destroys the dialog. Unset controls are skipped, but a missing slider counts as off, so consent
 * cannot be given without it.
 */
#include "game/consent/GDPRController.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/consent/PrivacyPage.h"

namespace strata {

// The comparison is exact: a slider stopped at 0.99 is still off, and so is a null one.
bool GDPRController::FullyOn(const Slider* slider) { return slider && slider->value() == 1.0f; }

void GDPRController::Start() {
    if (privatePolicyLink) privatePolicyLink->onClick.AddListener([this] { OpenPrivacyLink(); });
    if (validateBtn) validateBtn->onClick.AddListener([this] { ValidateClick(); });
    for (Slider* slider : {confirmSlider, consentSlider})
        if (slider) slider->onValueChanged.AddListener([this](float) { ValueChangeCheck(); });
    // The listeners wait for a change, so the first state of the fills and the button has to be
    // set here.
    ValueChangeCheck();

    // With no popupTransform the frame counts as not narrow, and the log line below says False.
    bool narrow = popupTransform && popupTransform->sizeDelta().x < kNarrowFrameWidth;
    if (narrow) {
        // Hiding and showing the frame once lays it out again for the narrow width.
        popupTransform->gameObject->SetActive(false);
        popupTransform->gameObject->SetActive(true);
    }
    Debug::Log(std::string("RectTransform.sizeDelta.x < 1125f -> ") + (narrow ? "True" : "False"));
}

void GDPRController::SliderClick(Slider* slider) {
    if (!slider) return;
    // Only an exact 0 switches on; a slider dragged to 0.4 goes back to 0 on the first click and
    // to 1 on the next.
    slider->SetValue(slider->value() == 0.0f ? 1.0f : 0.0f);
}

void GDPRController::ValueChangeCheck() {
    if (confirmSliderFill) confirmSliderFill->SetFillAmount(FullyOn(confirmSlider) ? 1.0f : 0.0f);
    if (consentSliderFill) consentSliderFill->SetFillAmount(FullyOn(consentSlider) ? 1.0f : 0.0f);
    if (!validateBtn) return;
    bool valid = FullyOn(confirmSlider) && FullyOn(consentSlider);
    validateBtn->interactable = valid;
    if (Image* image = validateBtn->GetComponent<Image>()) image->sprite = valid ? kValidSprite : kInvalidSprite;
}

void GDPRController::ValidateClick() {
    // Consent counts only as the player gave it: both sliders fully on.
    if (_validated || !FullyOn(confirmSlider) || !FullyOn(consentSlider)) {
        if (!_validated) Debug::LogWarning("Consent: validate refused while a slider is not fully on");
        return;
    }
    // Set before clickAction runs, so a validate call made from inside that callback ends at the
    // check above and consent is not reported twice.
    _validated = true;
    if (clickAction) clickAction();
    Destroy(gameObject);
}

void GDPRController::OpenPrivacyLink() { PrivacyPage::Open(); }

void GDPRController::Reflect() {
    Registrar<GDPRController>("GDPRController")
        .Field("confirmSlider", &GDPRController::confirmSlider)
        .Field("consentSlider", &GDPRController::consentSlider)
        .Field("confirmSliderFill", &GDPRController::confirmSliderFill)
        .Field("consentSliderFill", &GDPRController::consentSliderFill)
        .Field("privatePolicyLink", &GDPRController::privatePolicyLink)
        .Field("validateBtn", &GDPRController::validateBtn)
        .Field("popupTransform", &GDPRController::popupTransform)
        .Operation("SliderClick", &GDPRController::SliderClick)
        .Operation("ValueChangeCheck", &GDPRController::ValueChangeCheck)
        .Operation("ValidateClick", &GDPRController::ValidateClick)
        .Operation("OpenPrivacyLink", &GDPRController::OpenPrivacyLink);
}

}  // namespace strata
