// The counters and the upgrade buttons: what a press buys, what it shows, when a button takes
// presses, the "MAX" rules, the placements sent at every fifth level, and the press bounce.
#include "ScreenFixture.h"

namespace strata::test {
namespace {

// Purchases are made in two ways: Press taps the button and so depends on it taking presses, while
// a direct call to the gui's Update operations skips that check.
class UpgradeButtonsTest : public ScreenTest {
protected:
    void SetUp() override { LaunchScreen(); }

    Button* ButtonAt(const std::string& name) { return At("Canvas/" + name)->GetComponent<Button>(); }
    // Sets the total and does not add to it. The event at the end makes the screen redraw and
    // judge its buttons again; changing gm->totalMoney alone leaves them as they were, which one
    // test below relies on.
    void Pay(double amount) {
        gm->totalMoney = Money(amount);
        Money::UpdateToConvention(gm->totalMoney);
        EventManagerScript::MoneyUpdateCalled();
    }
    void Press(const std::string& name) { Tap(At("Canvas/" + name)); }
    std::vector<std::string> placements;
    void RecordPlacements() {
        // The lambda holds this fixture, and the base destructor clears the callback so that it
        // does not outlast the test.
        UiAnalytics::upgradePressed = [this](const std::string& p) { placements.push_back(p); };
    }
};

TEST_F(UpgradeButtonsTest, TheScreenStartsWithTheEconomysNumbers) {
    EXPECT_EQ(TextAt("Canvas/Hud/Money"), "0");
    EXPECT_EQ(TextAt("Canvas/Hud/Gems"), "0");
    for (const char* name : {"Earning", "Speed", "Hire"}) {
        EXPECT_EQ(TextAt(std::string("Canvas/") + name + "/Price"), "500") << name;
        EXPECT_EQ(TextAt(std::string("Canvas/") + name + "/Level"), "Lvl. 1") << name;
        EXPECT_FALSE(ButtonAt(name)->interactable) << name << ": nothing to pay with";
    }
}

TEST_F(UpgradeButtonsTest, AButtonTakesPressesExactlyWhenItsPriceCanBePaid) {
    // Prices are set before Pay because its event is what makes the buttons look at them. With 500
    // in hand, 400 is payable, 600 is not, and 500 is just payable.
    gm->currentEarningUpgradePrice = Money(400.0);
    gm->currentSpeedUpgradePrice = Money(600.0);
    gm->currentEmployeeCountPrice = Money(500.0);
    Pay(500.0);
    EXPECT_TRUE(ButtonAt("Earning")->interactable);
    EXPECT_FALSE(ButtonAt("Speed")->interactable);
    EXPECT_TRUE(ButtonAt("Hire")->interactable) << "the whole price counts as payable";
    gm->isEmployeeCountMax = true;
    gm->isSpeedMax = true;
    // A million covers both the 600 and the 500, so these two buttons can be off only because of
    // their limits.
    Pay(1e6);
    EXPECT_TRUE(ButtonAt("Earning")->interactable) << "earning has no limit";
    EXPECT_FALSE(ButtonAt("Speed")->interactable);
    EXPECT_FALSE(ButtonAt("Hire")->interactable);
}

TEST_F(UpgradeButtonsTest, APaidPressBuysAndShowsTheNewPriceLevelAndMoney) {
    // The first upgrade costs 500, so 2000 leaves 1500, shown as 1.5K. The next price reads 1.3K,
    // which is within that, so the button stays on.
    Pay(2000.0);
    Press("Earning");
    EXPECT_EQ(gm->earningIndex, 2);
    EXPECT_EQ(TextAt("Canvas/Earning/Level"), "Lvl. 2");
    EXPECT_EQ(TextAt("Canvas/Earning/Price"), gm->currentEarningUpgradePrice.ToString());
    EXPECT_EQ(TextAt("Canvas/Earning/Price"), "1.3K");
    EXPECT_EQ(TextAt("Canvas/Hud/Money"), "1.5K");
    EXPECT_TRUE(ButtonAt("Earning")->interactable) << "1.3K is still payable";
}

TEST_F(UpgradeButtonsTest, APressThatCannotBePaidOnlyBounces) {
    Pay(600.0);
    ASSERT_TRUE(ButtonAt("Speed")->interactable);
    gm->totalMoney = Money(100.0);  // spent behind the screen's back: the button still takes the press
    Press("Speed");
    EXPECT_EQ(gm->speedIndex, 1);
    EXPECT_EQ(gm->totalMoney.Purge(), 100.0);
    EXPECT_EQ(TextAt("Canvas/Speed/Price"), "500");
    EXPECT_EQ(TextAt("Canvas/Speed/Level"), "Lvl. 1");
    // Tap has already run two frames, so the scale has left 1 but the bounce has not finished.
    EXPECT_GT(At("Canvas/Speed")->transform.localScale.x, 1.0f) << "the bounce is under way";
    Run(0.5);
    EXPECT_FLOAT_EQ(At("Canvas/Speed")->transform.localScale.x, 1.0f);
}

TEST_F(UpgradeButtonsTest, TheBounceGrowsToATenthMoreThenSettles) {
    Transform& t = At("Canvas/Earning")->transform;
    // An odd starting size shows that the bounce sets the scale to 1 itself and does not grow from
    // whatever it finds.
    t.localScale = Vector3(0.5f, 0.5f, 0.5f);
    gui->ButtonPopUp(t.gameObject());
    EXPECT_FLOAT_EQ(t.localScale.x, 1.0f) << "from 1 at once";
    Run(0.2);
    EXPECT_NEAR(t.localScale.x, 1.1f, 0.01f);
    // The scale is near 1.1 here. Dropping to exactly 1 shows that the running bounce is replaced;
    // two running together would fight over the scale.
    gui->ButtonPopUp(t.gameObject());  // a second press starts over
    EXPECT_FLOAT_EQ(t.localScale.x, 1.0f);
    Run(0.4);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.0f);
}

TEST_F(UpgradeButtonsTest, APressOnAButtonThatTakesNoPressesDoesNothing) {
    Press("Earning");
    EXPECT_EQ(gm->earningIndex, 1);
    // The untouched scale shows that the press did not reach the operation at all, since even a
    // press that cannot be paid bounces.
    EXPECT_FLOAT_EQ(At("Canvas/Earning")->transform.localScale.x, 1.0f);
}

TEST_F(UpgradeButtonsTest, SpeedShowsMaxOnlyOnThePressAfterTheLastSaleAndThatPressIsFree) {
    gm->employeeMaxSpeed = 2.05f;  // one sale reaches it
    Pay(10000.0);
    gui->UpdateEmployeeSpeed();
    // The sale that reaches the limit still raises the level from 1 to 2 and shows a next price;
    // the flag is not set yet.
    EXPECT_EQ(gm->speedIndex, 2);
    EXPECT_FALSE(gm->isSpeedMax);
    EXPECT_EQ(TextAt("Canvas/Speed/Price"), gm->currentSpeedUpgradePrice.ToString());
    // A copy taken before the second press, so that the comparison below can show nothing was
    // charged.
    Money before = gm->totalMoney;
    gui->UpdateEmployeeSpeed();
    EXPECT_TRUE(gm->isSpeedMax);
    EXPECT_EQ(TextAt("Canvas/Speed/Price"), "MAX");
    EXPECT_EQ(TextAt("Canvas/Speed/Level"), "Lvl. 2");
    EXPECT_EQ(gm->totalMoney.Purge(), before.Purge());
    EXPECT_FALSE(ButtonAt("Speed")->interactable);
}

TEST_F(UpgradeButtonsTest, TheLimitsShowAsMaxWhenTheScreenWakes) {
    // SetUp has already launched a screen with default fields. The limit has to be there when the
    // economy manager wakes, so that screen is closed and a new one is launched.
    engine.CloseAllScenes();
    LaunchScreen(R"({"employeeMaxSpeed": 1.5})");
    EXPECT_EQ(TextAt("Canvas/Speed/Price"), "MAX");
    EXPECT_EQ(TextAt("Canvas/Earning/Price"), "500");
}

TEST_F(UpgradeButtonsTest, ThePlacementIsSentAtTheFirstAndEveryFifthLevelAfter) {
    RecordPlacements();
    for (int i = 0; i < 11; ++i) {
        // Refilled in each round, because prices rise and an unpaid press would not move the level
        // on.
        Pay(1e12);
        gui->UpdateEmployeeEarning();
    }
    // The number is the level before the purchase. Eleven purchases start from levels 1 to 11, and
    // 1, 6 and 11 are those five apart from the first.
    EXPECT_EQ(placements, (std::vector<std::string>{"earning_upgrade_1", "earning_upgrade_6", "earning_upgrade_11"}));
    placements.clear();
    for (int i = 0; i < 6; ++i) {
        Pay(1e12);
        gui->UpdateEmployeeSpeed();
    }
    EXPECT_EQ(placements, (std::vector<std::string>{"speed_upgrade_1", "speed_upgrade_6"}));
}

TEST_F(UpgradeButtonsTest, AFailingAnalyticsCallDoesNotStopThePurchase) {
    // The exception must be caught around the analytics call: the level and its text still change,
    // and its message ends up in the log line checked below.
    UiAnalytics::upgradePressed = [](const std::string&) { throw std::runtime_error("no network"); };
    Pay(1000.0);
    gui->UpdateEmployeeEarning();
    EXPECT_EQ(gm->earningIndex, 2);
    EXPECT_EQ(TextAt("Canvas/Earning/Level"), "Lvl. 2");
    EXPECT_TRUE(Logged("Log_Upgrade_pressedEvent failed: no network"));
}

TEST_F(UpgradeButtonsTest, ANegativeTotalIsShownAndKeptAsZero) {
    gm->totalMoney = Money(-250.0);
    gui->UpdateMoney();
    EXPECT_EQ(TextAt("Canvas/Hud/Money"), "0");
    // The refresh corrects the stored total too, not just the text, so a later purchase starts
    // from zero and not from the debt.
    EXPECT_EQ(gm->totalMoney.value, 0.0);
    EXPECT_EQ(gm->totalMoney.moneyPrefix, MoneyPrefix::EMPTY);
}

TEST_F(UpgradeButtonsTest, TheMoneyCounterFollowsTheEconomyOnlyWhileTheScreenIsOn) {
    gm->UpdateMoney(Money(1500.0));
    EXPECT_EQ(TextAt("Canvas/Hud/Money"), "1.5K");
    At("Canvas")->SetActive(false);
    // The economy now holds 3000, while the switched-off screen keeps its old text. The next 1000
    // makes 4000, so 4.0K shows that the amount earned meanwhile was not lost.
    gm->UpdateMoney(Money(1500.0));
    EXPECT_EQ(TextAt("Canvas/Hud/Money"), "1.5K");
    At("Canvas")->SetActive(true);
    gm->UpdateMoney(Money(1000.0));
    EXPECT_EQ(TextAt("Canvas/Hud/Money"), "4.0K");
    // Turning the screen off and on must not leave a second subscription behind, or each change
    // would be handled twice.
    EXPECT_EQ(EventManagerScript::OnMoneyUpdated.Count(), 1u) << "one handler, however often the screen came back";
}

TEST_F(UpgradeButtonsTest, TheGemCounterFollowsEveryChangeOfTheGemTotal) {
    gm->totalDiamonds = 40;
    gm->DetectDiamonds(15);
    // The loss shows at once: 40 less 15 is 25. The gain of 10 is checked after three seconds,
    // which leaves time for the counter to reach 35.
    EXPECT_EQ(TextAt("Canvas/Hud/Gems"), "25");
    gm->UpdateDiamonds(10, false);
    Run(3.0);
    EXPECT_EQ(TextAt("Canvas/Hud/Gems"), "35");
}

TEST_F(UpgradeButtonsTest, ASecondScreenRemovesItself) {
    GameObject* second = engine.CreateGameObject("SecondCanvas");
    second->AddComponent<GamePlayGui>();
    Frames(1);
    EXPECT_EQ(GamePlayGui::Instance, gui);
    // The whole object goes, not just the component, and Instance still points at the first
    // screen.
    EXPECT_EQ(engine.ResolvePath("SecondCanvas"), nullptr);
}

}  // namespace
}  // namespace strata::test
