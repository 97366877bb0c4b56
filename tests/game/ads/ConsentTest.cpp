/*
 * Follows the player's consent through two routes: the publisher's scene with its two-slider
 * dialog, and the ad manager's dialog with its agree and refuse panels. The device region and the
 * stored answers decide whether a dialog appears. Tests drive the dialogs through their handlers,
 * then look at the log, the stored preferences and the active scene. Region and stored values are
 * set before the components start, because the start-up path acts on them.
 */
#include "AdsFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/consent/ConsentRegions.h"
#include "game/consent/GDPRController.h"
#include "game/consent/GDPRIntegration.h"
#include "game/consent/MurelGDPRSmart.h"
#include "game/consent/SDKBundleManager.h"

namespace strata::test {
namespace {

class ConsentTest : public AdsTest {
protected:
    ConsentTest() {
        AddScene("singletonScene", "[]");
        UseShipped("resources/GDPR/GDPRCanvas.json");
        UseShipped("resources/GDPR/GDPRCanvasSmart.json");
        AddScene("Publisher", R"([{"name": "SDKBundleManager", "components": [{"type": "SDKBundleManager"}]},
                                  {"name": "GDPRIntegration", "components": [{"type": "GDPRIntegration"}]}])");
    }
    // The callback is static and outlives the test's objects, so it is cleared to keep it from
    // running in a later test.
    ~ConsentTest() override { GDPRController::SetClickCallback(nullptr); }

    // The publisher's start-up path on a device of that region.
    void StartPublisherPath(const std::string& region) {
        UseDevice(region);
        Load("Publisher");
        // Two frames are enough for the start-up path to log the region and either open the dialog
        // or announce the next scene.
        Frames(2);
    }
    GDPRController* SliderDialog() const { return engine.FindObjectOfType<GDPRController>(); }
};

TEST_F(ConsentTest, TheRegionListMatchesCodesExactly) {
    EXPECT_EQ(ConsentRegions::List().size(), 30u);
    // GB and UK are both in the list, so a device reporting either code counts as a consent
    // region.
    for (const char* code : {"AT", "DE", "CH", "GB", "UK", "SE"}) EXPECT_TRUE(ConsentRegions::Contains(code)) << code;
    for (const char* code : {"de", "US", "NO", "", "DEU"}) EXPECT_FALSE(ConsentRegions::Contains(code)) << code;
    EXPECT_EQ(ConsentRegions::IndexOf("AT"), 0);
    EXPECT_EQ(ConsentRegions::IndexOf("GB"), 29);
}

TEST_F(ConsentTest, ALowerCaseRegionAsksNothingOnThePublisherPath) {
    StartPublisherPath("de");
    EXPECT_TRUE(Logged("isoRegion de"));
    // The lookup gives -1 for a code that is not in the list. The comparison heeds case, so "de"
    // misses although "DE" is there, and start-up goes on without a question.
    EXPECT_TRUE(Logged("array -1"));
    EXPECT_TRUE(Logged("Loading next scene"));
    EXPECT_EQ(SliderDialog(), nullptr);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "singletonScene");
}

TEST_F(ConsentTest, AConsentRegionWaitsForBothSlidersThenRecordsTheConsent) {
    StartPublisherPath("DE");
    EXPECT_TRUE(Logged("its a gdpr zone"));
    GDPRController* dialog = SliderDialog();
    ASSERT_NE(dialog, nullptr);
    Button* validate = dialog->validateBtn;
    ASSERT_NE(validate, nullptr);
    EXPECT_TRUE(Logged("RectTransform.sizeDelta.x < 1125f -> True"));

    struct Case {
        float confirm;
        float consent;
        bool valid;
    };
    // Both sliders must stand at exactly 1: 0.99 on either one keeps the button disabled and grey.
    // The last case leaves both at 1, which the tap checks below start from.
    for (Case c : {Case{0.0f, 0.0f, false}, Case{1.0f, 0.0f, false}, Case{1.0f, 0.99f, false}, Case{0.99f, 1.0f, false},
                   Case{1.0f, 1.0f, true}}) {
        dialog->confirmSlider->SetValue(c.confirm);
        dialog->consentSlider->SetValue(c.consent);
        EXPECT_EQ(validate->interactable, c.valid) << c.confirm << " / " << c.consent;
        EXPECT_EQ(validate->GetComponent<Image>()->sprite, c.valid ? "GDPR/btn_gdpr_ok" : "GDPR/btn_gdpr_ok_grey");
        // The fill does not follow the slider gradually: at 0.99 it is still 0, and it becomes 1
        // at the end position.
        EXPECT_EQ(dialog->confirmSliderFill->fillAmount(), c.confirm == 1.0f ? 1.0f : 0.0f);
    }

    // A tap flips a slider between its ends.
    dialog->SliderClick(dialog->consentSlider);
    EXPECT_EQ(dialog->consentSlider->value(), 0.0f);
    EXPECT_FALSE(validate->interactable);
    // Calling the handler directly passes by the disabled button, so this shows that the handler
    // checks the sliders itself.
    dialog->ValidateClick();
    EXPECT_EQ(store.Persisted().count("gdpr_agreement"), 0u) << "validating with a slider off grants nothing";
    dialog->SliderClick(dialog->consentSlider);
    EXPECT_TRUE(validate->interactable);

    // This time the click goes through the button's own event, which also proves that the dialog
    // wired it to the handler.
    validate->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(SliderDialog(), nullptr);
    EXPECT_EQ(LinesAmong({"Murel GrantConsent", "Murel GDPR Concent called", "GDPR popup Accepted"}),
              (std::vector<std::string>{"Murel GrantConsent", "Murel GDPR Concent called", "GDPR popup Accepted"}));
    // Two separate keys are written. The bundle manager's state follows gdpr_agreement, while
    // gdpr_accepted is the one that keeps the publisher path from asking again.
    EXPECT_EQ(store.Persisted().at("gdpr_agreement"), PrefValue::Int(1));
    EXPECT_EQ(store.Persisted().at("gdpr_accepted"), PrefValue::Int(1));
    EXPECT_EQ(ActiveScene(), "singletonScene");
}

TEST_F(ConsentTest, OnceAcceptedThePublisherPathNeverAsksAgain) {
    store.SetInt("gdpr_accepted", 1);
    store.Save();
    // The answer was written straight into the store, so the preferences singleton is dropped to
    // make the next use read the saved value.
    Preferences::ResetInstanceForTests();
    StartPublisherPath("FR");
    EXPECT_FALSE(Logged("its a gdpr zone"));
    EXPECT_TRUE(Logged("Loading next scene"));
    EXPECT_EQ(SliderDialog(), nullptr);
}

TEST_F(ConsentTest, TheBundleManagerKnowsTheStateFromTheAgreementAndTheRegion) {
    struct Case {
        const char* region;
        bool agreed;
        GDPRState state;
    };
    // The agreement matters just inside a consent region: DE gives NONCONSENTED or CONSENTED,
    // while US and the lower-case "de" give NOTCONCERNED. Of the three states, NONCONSENTED is the
    // one that calls for a question.
    for (Case c : {Case{"DE", false, GDPRState::NONCONSENTED}, Case{"DE", true, GDPRState::CONSENTED},
                   Case{"US", false, GDPRState::NOTCONCERNED}, Case{"de", false, GDPRState::NOTCONCERNED}}) {
        SCOPED_TRACE(c.region);
        // Without this the agreement saved by the second case would still be there for the cases
        // after it.
        store.DeleteAll();
        if (c.agreed) store.SetInt("gdpr_agreement", 1);
        UseDevice(c.region);
        auto* bundle = Spawn<SDKBundleManager>("SDKBundleManager");
        Frames(1);
        ASSERT_NE(bundle->gdprManager, nullptr);
        EXPECT_EQ(bundle->gdprManager->userState, c.state);
        EXPECT_EQ(bundle->gdprManager->ShouldAskConsent(), c.state == GDPRState::NONCONSENTED);
        engine.CloseAllScenes();
        Frames(1);
    }
}

class ConsentDialogTest : public ConsentTest {
protected:
    // Starts the ad manager with a service that says consent applies, and steps twice so that the
    // dialog can appear. The result is null if none did, so callers assert on it first.
    MurelGDPRSmart* OpenDialog() {
        UseAds({.consent = ConsentDialogState::Applies});
        Spawn<AdsManager>("AdsManager");
        Step();
        Step();
        return engine.FindObjectOfType<MurelGDPRSmart>();
    }
};

TEST_F(ConsentDialogTest, DisagreeingNeverLeavesTheDialogAndAgreeingLetsStartUpGoOn) {
    MurelGDPRSmart* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->agreeTermsPanel->activeSelf());
    EXPECT_FALSE(dialog->dontAgreeAndroid->activeSelf());

    dialog->DontAgreeToTermsPressed();
    // Five seconds pass to show that refusing has no delayed effect: the dialog stays, no consent
    // is stored, and the time scale of 0 still holds the game.
    Play(5.0);
    EXPECT_TRUE(engine.IsLive(dialog));
    EXPECT_FALSE(dialog->agreeTermsPanel->activeSelf());
    EXPECT_TRUE(dialog->dontAgreeAndroid->activeSelf());
    EXPECT_FALSE(Logged("GDPR accepted, lets run game")) << "nothing was accepted";
    EXPECT_EQ(Preferences::Instance().gdpr_accepted, 0);
    EXPECT_EQ(engine.timeScale(), 0.0);

    dialog->BackToTermsPressed();
    EXPECT_TRUE(dialog->agreeTermsPanel->activeSelf());
    dialog->AgreeToTermsPressed();
    // A double press must count once. The log line is counted below, and a second acceptance would
    // make it 2.
    dialog->AgreeToTermsPressed();
    Play(0.5);
    EXPECT_FALSE(engine.IsLive(dialog));
    EXPECT_EQ(CountLogged("GDPR accepted, lets run game"), 1);
    EXPECT_EQ(Preferences::Instance().gdpr_accepted, 1);
    // Accepting has to give the time scale back, otherwise the next scene would start frozen.
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_EQ(ActiveScene(), "singletonScene");
}

TEST_F(ConsentDialogTest, ThePrivacyLinkOpensTheConfiguredPage) {
    MurelGDPRSmart* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->OpenPrivacyLink();
    EXPECT_EQ(device().OpenedPages(), std::vector<std::string>{"https://privacy.example.org/strata"});
}

}  // namespace
}  // namespace strata::test
