#pragma once
// The publisher's slider consent dialog (the root of the resource "GDPR/GDPRCanvas"): two
// sliders, one to confirm the age and terms and one to consent, each flipped by a tap. The
// validate button accepts only while both are fully on; it then runs the click action (granting
// consent) and closes the dialog.
#include <functional>

#include "engine/core/Component.h"

namespace strata {

class Button;
class Image;
class RectTransform;
class Slider;

class GDPRController : public Component {
public:
    static constexpr float kNarrowFrameWidth = 1125.0f;
    static constexpr const char* kValidSprite = "GDPR/btn_gdpr_ok";
    static constexpr const char* kInvalidSprite = "GDPR/btn_gdpr_ok_grey";

    // What validating does; set by whoever opens the dialog.
    inline static std::function<void()> clickAction;
    static void SetClickCallback(std::function<void()> action) { clickAction = std::move(action); }

    Slider* confirmSlider = nullptr;
    Slider* consentSlider = nullptr;
    Image* confirmSliderFill = nullptr;
    Image* consentSliderFill = nullptr;
    Button* privatePolicyLink = nullptr;
    Button* validateBtn = nullptr;
    RectTransform* popupTransform = nullptr;

    void Start() override;

    // A slider at 0 jumps to 1, any other value to 0.
    void SliderClick(Slider* slider);
    void ValueChangeCheck();
    void ValidateClick();
    void OpenPrivacyLink();

    static void Reflect();

private:
    static bool FullyOn(const Slider* slider);
    bool _validated = false;
};

}  // namespace strata
