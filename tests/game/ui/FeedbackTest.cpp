// The small moving parts of the screen: timed offer buttons, coin flights, the floating earning
// text, self-disabling effects, loading dots, greyed controls and the show/hide helpers.
#include "ScreenFixture.h"

#include "engine/graphics/Graphics.h"
#include "engine/ui/Image.h"
#include "game/economy/Preferences.h"
#include "game/ui/ButtonScript.h"
#include "game/ui/CoinMovement.h"
#include "game/ui/CoinsMove.h"
#include "game/ui/DisableObject.h"
#include "game/ui/EnableDisable.h"
#include "game/ui/GreyWhenDisabled.h"
#include "game/ui/HideOnEnable.h"
#include "game/ui/Rename.h"
#include "game/ui/TextMovement.h"
#include "game/ui/blinkLoadingDots.h"

namespace strata::test {
namespace {

// Checks small screen components by building their objects in code on a launched screen, stepping
// game time and reading back what shows. The fixture launches the screen first, because several
// tests look up objects in it or use its game manager and panels. Most timed components are added
// while their object is inactive, given their references and only then activated, so the work they
// do on being shown finds everything in place. Expected times are met with a small margin on
// either side, since time moves in frames.
class FeedbackTest : public ScreenTest {
protected:
    void SetUp() override { LaunchScreen(); }

    // The engine takes a parent transform, not an object, so a null parent has to be turned into a
    // null transform by hand. An object made without a parent can be found by its bare name, as
    // the self-removing effect is.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return engine.CreateGameObject(name, parent ? &parent->transform : nullptr);
    }
};

// ---- Timed offer buttons ----

class OfferButtonTest : public FeedbackTest {
protected:
    // The base set-up runs first because the lookup of Canvas/Bonuses needs the launched screen.
    // The offer stays inactive until ShowButton, so a test decides when the drain starts.
    void SetUp() override {
        FeedbackTest::SetUp();
        GameObject* go = Make("Offer", At("Canvas/Bonuses"));
        go->SetActive(false);
        offer = go->AddComponent<ButtonScript>();
        ring = Make("Ring", go)->AddComponent<Image>();
        offer->fillAmountImage = ring;
    }
    ButtonScript* offer = nullptr;
    Image* ring = nullptr;
};

TEST_F(OfferButtonTest, TheRingDrainsOverTheOfferTimeAndTheButtonHidesAtTheEnd) {
    offer->ShowButton();
    EXPECT_TRUE(offer->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
    // The offer time is read from the tuning, so the test follows a changed value instead of
    // repeating it.
    int seconds = Preferences::Instance().bonus_timed_loop;
    // Dividing by 2.0 keeps the half second of an odd time: 15 gives 7.5, where whole-number
    // division would give 7 and move the expected half fill.
    Run(seconds / 2.0);
    EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.01f) << "linear";
    // The extra 0.1 s carries the clock past the end, so the check does not hang on a frame
    // landing exactly on it.
    Run(seconds / 2.0 + 0.1);
    EXPECT_FALSE(offer->gameObject->activeSelf());
}

TEST_F(OfferButtonTest, APressOpensThePanelOfItsBonusAndHidesTheButtonAtOnce) {
    struct Case {
        BoosterType kind;
        // A pointer to a member lets each case name its panel before a screen is at hand;
        // gui->*c.panel then picks it from the running one.
        BasePanel* GamePlayGui::*panel;
    };
    // One offer button serves all three cases. Each round closes the panel it opened, so the next
    // starts from a closed screen and its check can only be met by its own press.
    for (Case c : {Case{BoosterType::Super, &GamePlayGui::superBoosterPanel},
                   Case{BoosterType::Golden, &GamePlayGui::goldenDigPanel},
                   Case{BoosterType::Speed, &GamePlayGui::speedBoosterPanel}}) {
        offer->currentBooster = c.kind;
        offer->ShowButton();
        offer->ShowBoosterPanel();
        EXPECT_FALSE(offer->gameObject->activeSelf());
        EXPECT_TRUE(Shown(gui->*c.panel));
        (gui->*c.panel)->ClosePanel();
    }
}

// The press hides the button after 5 s, yet the ring is expected to show 10 s of drain, so the
// drain must not depend on the button being active. With an offer time of 30 s the fill would be 1
// - 10 / 30, about 0.67. The 10.0f keeps the division from dropping the fraction.
TEST_F(OfferButtonTest, APressedButtonsDrainRunsOnToItsEnd) {
    offer->ShowButton();
    Run(5.0);
    offer->ShowBoosterPanel();
    Run(5.0);
    EXPECT_NEAR(ring->fillAmount(), 1.0f - 10.0f / Preferences::Instance().bonus_timed_loop, 0.01f);
}

// ---- Coin flights ----

TEST_F(FeedbackTest, EachCoinOfAGroupFliesFasterThanTheOneBefore) {
    GameObject* group = Make("Coins");
    group->SetActive(false);
    auto* movement = group->AddComponent<CoinMovement>();
    for (int i = 0; i < 5; ++i)
        movement->coins.push_back(Make("Coin" + std::to_string(i), group)->AddComponent<CoinsMove>());
    // Speeds are handed out when the group is shown, by place in the list: 500 plus 50 for each
    // coin before, so the fifth gets 500 + 4 * 50 = 700. The list must be filled before this line.
    group->SetActive(true);
    std::vector<float> speeds;
    for (CoinsMove* coin : movement->coins) speeds.push_back(coin->moveSpeed);
    EXPECT_EQ(speeds, (std::vector<float>{500, 550, 600, 650, 700}));
}

// The coin has 500 units to go, from x 100 to x 600, which is one second at the first coin's
// speed. The checks fall at 0.3 s (popped up), 0.8 s (on its way), 1.8 s (arrived and hidden) and
// 3.1 s (group hidden), each with room for the pop-up before the flight.
TEST_F(FeedbackTest, ACoinPopsUpFliesToItsCounterAndHidesThere) {
    GameObject* group = Make("Coins");
    group->SetActive(false);
    auto* movement = group->AddComponent<CoinMovement>();
    GameObject* icon = Make("Coin", group);
    icon->transform.SetPosition(Vector3(100, 0, 0));
    auto* coin = icon->AddComponent<CoinsMove>();
    GameObject* counter = Make("Counter");
    counter->transform.SetPosition(Vector3(600, 0, 0));
    coin->destination = &counter->transform;
    movement->coins.push_back(coin);

    group->SetActive(true);
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 0.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 1.0f);
    EXPECT_TRUE(coin->isMoving());
    // The distance is measured from here rather than from x 100, so it does not matter how far the
    // coin got in the first 0.3 s. Half a second at 500 units a second is 250 units; the 20
    // allowed are 0.04 s of flight.
    float x = icon->transform.position().x;
    Run(0.5);
    EXPECT_NEAR(icon->transform.position().x - x, 250.0f, 20.0f) << "500 units a second";
    Run(1.0);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(coin->isMoving());
    // The group has to outlast its coin, as it runs on its own time and not on the coin's arrival.
    EXPECT_TRUE(group->activeSelf());
    Run(1.3);
    EXPECT_FALSE(group->activeSelf()) << "the group hides after its time";

    // The coin had hidden itself, so activating the group alone would leave it hidden. Showing the
    // group must switch each coin on again and put it back at its start.
    group->SetActive(true);
    EXPECT_TRUE(icon->activeSelf()) << "shown again, every coin flies again";
    EXPECT_FLOAT_EQ(icon->transform.position().x, 100.0f) << "from where it started";
}

// ---- Floating earning text ----

class EarningTextTest : public FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        GameObject* cam = Make("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        // A turned camera makes the facing check mean something: text left without rotation would
        // give a dot product of about 0.61 with this camera's forward, not 1.
        cam->transform.SetEulerAngles(Vector3(30, 45, 0));
        popUp = Make("PopUp");
        popUp->SetActive(false);
        label = popUp->AddComponent<TextMesh>();
        movement = popUp->AddComponent<TextMovement>();
        movement->text = label;
        // The text moves its own object here, so the rise can be read from popUp's transform.
        movement->target = &popUp->transform;
    }
    GameObject* popUp = nullptr;
    TextMesh* label = nullptr;
    TextMovement* movement = nullptr;
};

TEST_F(EarningTextTest, ItShowsOneTripsPayFacingTheCameraAndHidesAfterASecond) {
    // The pay shown is the amount times the factor: 520 * 2 = 1040, which one decimal turns into
    // 1.0K.
    gm->updatedRewardAmount = Money(520.0);
    gm->permanentEarningFactor = 2.0f;
    popUp->SetActive(true);
    EXPECT_EQ(label->text, "1.0K");
    EXPECT_EQ(label->color, Color::White());
    Vector3 forward = popUp->transform.forward();
    Vector3 camForward = Camera::main()->transform->forward();
    EXPECT_NEAR(glm::dot(forward, camForward), 1.0f, 1e-4f);
    Vector3 start = popUp->transform.position();
    Run(0.5);
    Vector3 rise = popUp->transform.position() - start;
    EXPECT_NEAR(glm::length(rise), 1.0f, 0.1f) << "2 units a second";
    // The rise must follow the text's own up direction. With the camera tilted that differs from
    // the world's up, so moving straight along the y axis would fail.
    EXPECT_NEAR(glm::dot(glm::normalize(rise), popUp->transform.up()), 1.0f, 1e-3f);
    // This brings the total to 1.1 s, just past the second after which the text hides.
    Run(0.6);
    EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(EarningTextTest, ItIsRedWhileTheGoldenEffectRuns) {
    gm->updatedRewardAmount = Money(500.0);
    // The golden factor multiplies the pay: 500 * 4 = 2000, shown as 2.0K. The colour check then
    // tells the golden text from the white one of the test above.
    gm->goldenEarningFactor = 4.0f;
    gm->isGoldenEffectEnable = true;
    popUp->SetActive(true);
    EXPECT_EQ(label->text, "2.0K");
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
}

// ---- Self-disabling effects ----

TEST_F(FeedbackTest, AnEffectHidesItselfAfterItsTimeOrRemovesItself) {
    for (bool destroy : {false, true}) {
        GameObject* effect = Make(destroy ? "Gone" : "Hidden");
        effect->SetActive(false);
        auto* off = effect->AddComponent<DisableObject>();
        // The field is set by its name through the type info, while the effect is still inactive,
        // so the choice stands before its time starts. ASSERT ends the test if the setting is
        // refused.
        ASSERT_EQ(off->typeInfo()->FindField("isDestroy")->set(*off, destroy, GlobalResolver()), "");
        effect->SetActive(true);
        // The two runs close in on one second: still shown at 0.9 s, gone by 1.1 s.
        Run(0.9);
        EXPECT_TRUE(effect->activeSelf());
        Run(0.2);
        // A removed effect is looked up by path, since its pointer must not be used once the
        // object is destroyed.
        if (destroy) EXPECT_EQ(engine.ResolvePath("Gone"), nullptr);
        else EXPECT_FALSE(effect->activeSelf());
    }
}

// ---- Loading dots ----

TEST_F(FeedbackTest, LoadingDotsAppearOneByOneAndGoOutTogetherBeforeTheLastIsSeen) {
    GameObject* row = Make("Dots");
    auto* dots = row->AddComponent<blinkLoadingDots>();
    std::vector<GameObject*> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(Make("Dot" + std::to_string(i), row));
        images.back()->SetActive(false);
    }
    dots->blinkImages = images;
    auto shown = [&] {
        std::string s;
        for (GameObject* d : images) s += d->activeSelf() ? '1' : '0';
        return s;
    };
    // Only changes are recorded, so the test fixes the order of the states and not how long each
    // lasts. The 120 frames of 0.05 s cover 6 s.
    std::vector<std::string> seen;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(0.05);
        if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    }
    // After 110 comes 000 and never 111: the last dot goes out with the others before a frame ends
    // with it lit. Two rounds are compared to show that the cycle repeats.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"000", "100", "110", "000", "100", "110"}));
}

// ---- Greyed controls ----

TEST_F(FeedbackTest, TheGraphicsOfAControlGreyWhileItTakesNoPressesAndComeBackAfter) {
    GameObject* go = At("Canvas/Earning");
    Text* price = At("Canvas/Earning/Price")->GetComponent<Text>();
    price->color = Color{0.2f, 0.8f, 0.2f, 1.0f};
    auto* grey = go->AddComponent<GreyWhenDisabled>();
    grey->graphics = {price};
    grey->Awake();  // picks the colour up again after the test set it
    gm->totalMoney = Money(0.0);
    // The control's state follows the money only once this is called, and the greying gets a frame
    // to pick the change up.
    gui->IsUpdateAvailable();
    Frames(1);
    Color greyed = price->color;
    // Red and green were 0.6 apart, so a gap under 0.15 shows that the colour has drained out.
    EXPECT_NEAR(greyed.r, greyed.g, 0.15f) << "grey";
    EXPECT_GT(greyed.g, 0.3f) << "but readable";
    gm->totalMoney = Money(1000.0);
    gui->IsUpdateAvailable();
    Frames(1);
    // An exact match means the old colour was kept and put back, not worked out again from the
    // grey.
    EXPECT_EQ(price->color, (Color{0.2f, 0.8f, 0.2f, 1.0f}));
}

// ---- Show and hide helpers ----

TEST_F(FeedbackTest, EnableDisableShowsItsPlaceholderExactlyWhileItIsHidden) {
    // The placeholder stands beside the control, not under it, as a child could not show while its
    // parent is hidden.
    GameObject* placeholder = Make("Placeholder");
    GameObject* control = Make("Control");
    control->SetActive(false);
    control->AddComponent<EnableDisable>()->emptyObject = placeholder;
    control->SetActive(true);
    EXPECT_FALSE(placeholder->activeSelf());
    control->SetActive(false);
    EXPECT_TRUE(placeholder->activeSelf());
}

TEST_F(FeedbackTest, HideOnEnableHidesItsTargetsWheneverItShows) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* go = Make("Hider");
    go->SetActive(false);
    // The null between the two targets must be passed over; b being hidden shows that the loop
    // goes on after it.
    go->AddComponent<HideOnEnable>()->target = {a, nullptr, b};
    go->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(FeedbackTest, RenameNumbersTheChildrenInOrder) {
    GameObject* list = Make("List");
    for (const char* n : {"x", "y", "z"}) Make(n, list);
    // Numbers start at 1 and replace the old names by child order, so child 0 becomes "1" and
    // child 2 becomes "3".
    list->AddComponent<Rename>()->Reset();
    EXPECT_EQ(list->transform.GetChild(0)->gameObject()->name, "1");
    EXPECT_EQ(list->transform.GetChild(2)->gameObject()->name, "3");
}

}  // namespace
}  // namespace strata::test
