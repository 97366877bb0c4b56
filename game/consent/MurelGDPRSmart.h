#pragma once
// The agree/disagree consent dialog that the ad manager opens on the first launch where consent
// applies (the root of the resource "GDPR/GDPRCanvasSmart"). Agreeing records consent through
// the ad manager, which lets start-up go on; disagreeing shows why the game needs it and stays
// in the dialog until the player agrees.
#include "engine/core/Component.h"

namespace strata {

class MurelGDPRSmart : public Component {
public:
    GameObject* agreeTermsPanel = nullptr;
    GameObject* dontAgreeTermsPanel = nullptr;
    GameObject* dontAgreeAndroid = nullptr;

    void Start() override;

    void AgreeToTermsPressed();
    void DontAgreeToTermsPressed();
    void OpenPrivacyLink();
    // The disagree panels' way back to the question.
    void BackToTermsPressed();

    static void Reflect();

private:
    static void Show(GameObject* panel, bool visible);

    bool _agreed = false;
};

}  // namespace strata
