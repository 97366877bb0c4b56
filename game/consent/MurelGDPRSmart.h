#pragma once
// The agree/disagree consent dialog that the ad manager opens on the first launch where consent
// applies (the root of the resource "GDPR/GDPRCanvasSmart"). Agreeing records consent through
// the ad manager, which lets start-up go on; disagreeing shows why the game needs it and stays
// in the dialog until the player agrees. The settings' Privacy row opens it again over the
// running game: there both answers count, agreeing as on the first launch, disagreeing as the
// consent withdrawn (stored, and the ad service told).
#include "engine/core/Component.h"

namespace strata {

class MurelGDPRSmart : public Component {
public:
    GameObject* agreeTermsPanel = nullptr;
    GameObject* dontAgreeTermsPanel = nullptr;
    GameObject* dontAgreeAndroid = nullptr;
    bool reopened = false;  // opened from the settings, not by the first launch's consent step

    // The dialog again, over the running game; the one already open if there is one. Null (with
    // a log line) when it cannot be made.
    static MurelGDPRSmart* Reopen();

    void Start() override;

    void AgreeToTermsPressed();
    void DontAgreeToTermsPressed();
    void OpenPrivacyLink();
    // The disagree panels' way back to the question.
    void BackToTermsPressed();

    static void Reflect();

private:
    static void Show(GameObject* panel, bool visible);
    void WithdrawConsent();

    bool _agreed = false;
};

}  // namespace strata
