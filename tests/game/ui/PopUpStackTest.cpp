// One panel at a time over the mine: the pop-up stack, the panel that opens outside it, the
// way to the shop over another panel, and the window's scale-in.
#include "ScreenFixture.h"

#include "engine/core/Time.h"
#include "game/ui/NotEnoughPanel.h"

namespace strata::test {
namespace {

// GoogleTest builds a new fixture for each test, so each body starts from a freshly loaded screen
// with an empty stack.
class PopUpStackTest : public ScreenTest {
protected:
    void SetUp() override { LaunchScreen(); }
};

TEST_F(PopUpStackTest, AtStartNothingIsOpenAndTheBonusesShow) {
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(BonusesShown());
    // The stacking test further down raises this flag by hand before it opens the shop over
    // another panel, so it has to start lowered.
    EXPECT_FALSE(gui->canShowStore);
    EXPECT_FALSE(Shown(gui->levelUpPanel));
}

// Each open operation puts its own panel on top, hides the bonuses, and its close brings them back.
TEST_F(PopUpStackTest, EveryOpenOperationShowsItsPanelAndClosingBringsTheBonusesBack) {
    // Plain functions rather than member pointers: g++ 12's undefined-behaviour sanitizer reports
    // calls through a table of member function pointers as misaligned accesses.
    struct Case {
        // Captureless lambdas convert to these plain function pointers, so a row holds no screen
        // of its own and is given the current one when it is called.
        void (*open)(GamePlayGui&);
        BasePanel* (*panel)(GamePlayGui&);
    };
    const Case cases[] = {
        {[](GamePlayGui& g) { g.LevelUpButtonClick(); }, [](GamePlayGui& g) { return g.levelUpPanel; }},
        {[](GamePlayGui& g) { g.StoreButtonClick(); }, [](GamePlayGui& g) { return g.shopPanel; }},
        {[](GamePlayGui& g) { g.SettingsButtonClick(); }, [](GamePlayGui& g) { return g.settingPanel; }},
        {[](GamePlayGui& g) { g.ShowSuperBoosterPanel(); }, [](GamePlayGui& g) { return g.superBoosterPanel; }},
        {[](GamePlayGui& g) { g.ShowSpeedBoosterPanel(); }, [](GamePlayGui& g) { return g.speedBoosterPanel; }},
        {[](GamePlayGui& g) { g.ShowGoldenDigPanel(); }, [](GamePlayGui& g) { return g.goldenDigPanel; }},
        {[](GamePlayGui& g) { g.ShowVipPanel(); }, [](GamePlayGui& g) { return g.vipPanel; }},
    };
    // The rows share one screen, so each round must leave it as it found it: a panel left open
    // would make the next round's stack size check fail.
    for (const Case& c : cases) {
        BasePanel* panel = c.panel(*gui);
        c.open(*gui);
        EXPECT_TRUE(Shown(panel)) << panel->name();
        EXPECT_FALSE(BonusesShown()) << panel->name();
        EXPECT_TRUE(gui->isOtherPanelOpen);
        // This one is an ASSERT because back() on an empty vector is undefined behaviour, so the
        // test has to stop here if nothing was pushed.
        ASSERT_EQ(Stack().size(), 1u) << panel->name();
        EXPECT_EQ(Stack().back(), panel);
        panel->ClosePanel();
        EXPECT_FALSE(Shown(panel)) << panel->name();
        EXPECT_TRUE(BonusesShown()) << panel->name();
        EXPECT_FALSE(gui->isOtherPanelOpen);
        EXPECT_TRUE(Stack().empty());
    }
}

// Opening and hiding go through the screen's own operations here, not the panel's ClosePanel, and
// must leave the same state: panel hidden, stack empty, bonuses back.
TEST_F(PopUpStackTest, TheHideOperationsCloseTheirOfferPanels) {
    struct Case {
        void (*show)(GamePlayGui&);
        void (*hide)(GamePlayGui&);
        BasePanel* (*panel)(GamePlayGui&);
    };
    const Case cases[] = {
        {[](GamePlayGui& g) { g.ShowSuperBoosterPanel(); }, [](GamePlayGui& g) { g.HideSuperBoosterPanel(); },
         [](GamePlayGui& g) { return g.superBoosterPanel; }},
        {[](GamePlayGui& g) { g.ShowSpeedBoosterPanel(); }, [](GamePlayGui& g) { g.HideSpeedBoosterPanel(); },
         [](GamePlayGui& g) { return g.speedBoosterPanel; }},
        {[](GamePlayGui& g) { g.ShowGoldenDigPanel(); }, [](GamePlayGui& g) { g.HideGoldenBoosterPanel(); },
         [](GamePlayGui& g) { return g.goldenDigPanel; }},
    };
    for (const Case& c : cases) {
        c.show(*gui);
        c.hide(*gui);
        EXPECT_FALSE(Shown(c.panel(*gui)));
        EXPECT_TRUE(Stack().empty());
        EXPECT_TRUE(BonusesShown());
    }
}

// The refused panel must leave no trace: it is neither shown nor queued on the stack, so closing
// the first one would not bring it up later.
TEST_F(PopUpStackTest, ASecondPanelDoesNotOpenOverAnOpenOne) {
    gui->LevelUpButtonClick();
    gui->ShowVipPanel();
    EXPECT_FALSE(Shown(gui->vipPanel));
    EXPECT_TRUE(Shown(gui->levelUpPanel));
    EXPECT_FALSE(BonusesShown());
    EXPECT_EQ(Stack(), std::vector<BasePanel*>{gui->levelUpPanel});
}

TEST_F(PopUpStackTest, TheNotEnoughPanelOpensOutsideTheStack) {
    gui->ShowNotEnoughPanel();
    EXPECT_TRUE(Shown(gui->notEnoughPanel));
    // Because this panel takes no stack entry, the bonuses stay visible, unlike with the panels in
    // the table above.
    EXPECT_TRUE(BonusesShown());
    EXPECT_TRUE(Stack().empty());
    // The visible not-enough panel does not block this opening, since the stack is still empty.
    // The level-up panel becomes the single entry, which the close on the next line must not pop.
    gui->LevelUpButtonClick();
    gui->notEnoughPanel->ClosePanel();
    EXPECT_FALSE(Shown(gui->notEnoughPanel));
    EXPECT_TRUE(Shown(gui->levelUpPanel)) << "its close leaves the stack alone";
    EXPECT_EQ(Stack().size(), 1u);
}

// The stack goes from level-up alone, to the shop above level-up, and back as the shop closes. The
// not-enough panel takes no entry on the way. The bonuses return on the last close, not on the
// shop's, because the level-up panel is still open in between.
TEST_F(PopUpStackTest, TheShopOpensFromTheNotEnoughPanelOverTheLevelUpPanelAndClosesBackToIt) {
    gui->LevelUpButtonClick();
    gui->ShowNotEnoughPanel();
    // The cast holds because the fixture builds this pop-up with the NotEnoughPanel component; the
    // other plain pop-ups carry BasePanel and could not be cast this way.
    static_cast<NotEnoughPanel*>(gui->notEnoughPanel)->ShopButtonClick();
    EXPECT_FALSE(Shown(gui->notEnoughPanel));
    EXPECT_FALSE(Shown(gui->levelUpPanel));
    EXPECT_TRUE(Shown(gui->shopPanel));
    EXPECT_EQ(Shop()->scrolls, std::vector<int>{1}) << "the gem section";

    gui->shopPanel->ClosePanel();
    EXPECT_TRUE(Shown(gui->levelUpPanel));
    EXPECT_FALSE(BonusesShown());
    gui->levelUpPanel->ClosePanel();
    EXPECT_TRUE(BonusesShown());
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopUpStackTest, TheShopAskedForFromInsideTheShopStaysOneEntry) {
    gui->StoreCoinButtonClick();
    gui->ShowNotEnoughPanel();
    static_cast<NotEnoughPanel*>(gui->notEnoughPanel)->ShopButtonClick();
    EXPECT_TRUE(Shown(gui->shopPanel));
    // The first request scrolls to 0 and the second to 1, so the open shop is scrolled again
    // although it gets no second entry. The extra parentheses keep the preprocessor from splitting
    // the macro's arguments at the comma inside the braces.
    EXPECT_EQ(Shop()->scrolls, (std::vector<int>{0, 1}));
    EXPECT_EQ(Stack().size(), 1u);
    gui->shopPanel->ClosePanel();
    EXPECT_FALSE(Shown(gui->shopPanel)) << "one close is enough";
    EXPECT_TRUE(BonusesShown());
}

TEST_F(PopUpStackTest, APanelClosedFromBelowTheVisibleOneLeavesTheVisibleOneOnTop) {
    gui->ShowGoldenDigPanel();
    // Without this flag the shop would be refused like the second panel in the test above, and the
    // stack would not reach two entries.
    gui->canShowStore = true;
    gui->StoreButtonClick();
    ASSERT_EQ(Stack().size(), 2u);
    // The golden effect starts from elsewhere and closes its offer while the shop is on top.
    gui->HideGoldenBoosterPanel();
    EXPECT_TRUE(Shown(gui->shopPanel));
    // The golden panel's entry is taken out from beneath the shop. Popping the top instead would
    // have closed the shop and left the offer on the stack.
    EXPECT_EQ(Stack(), std::vector<BasePanel*>{gui->shopPanel});
    gui->shopPanel->ClosePanel();
    // A stale entry for the golden panel would bring it back here, as closing the shop does for
    // the level-up panel.
    EXPECT_FALSE(Shown(gui->goldenDigPanel));
    EXPECT_TRUE(BonusesShown());
}

TEST_F(PopUpStackTest, ClosingAPanelThatIsNotOpenOnlyHidesIt) {
    gui->LevelUpButtonClick();
    // The speed panel has no entry, so this must not pop the level-up panel, which is on top.
    gui->HideSpeedBoosterPanel();
    EXPECT_TRUE(Shown(gui->levelUpPanel));
    EXPECT_EQ(Stack().size(), 1u);
    gui->levelUpPanel->ClosePanel();
    gui->HidePopUp();  // on an empty stack
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(BonusesShown());
}

TEST_F(PopUpStackTest, TheNextWorldPanelHidesTheOtherObjects) {
    gui->ShowNextWorldPanel();
    EXPECT_TRUE(Shown(gui->nextWorldPanel));
    // The HUD is the one object the fixture lists in otherObjectsToHide, so it stands for the
    // whole list.
    EXPECT_FALSE(At("Canvas/Hud")->activeSelf());
    EXPECT_FALSE(BonusesShown());
}

TEST_F(PopUpStackTest, TheWindowScalesInWithAShortOvershoot) {
    gui->SettingsButtonClick();
    // The window is the first child in the fixture's Panel template; the scale runs on it and not
    // on the full-screen parent.
    Transform* card = gui->settingPanel->transform->GetChild(0);
    // Read before any frame has run: the click itself must set the starting scale, or the card
    // would show at full size for a moment.
    EXPECT_NEAR(card->localScale.x, BasePanel::kPopInFrom, 1e-5f);
    float largest = 0.0f;
    // Frames run one at a time so that the peak between start and rest is sampled; running twelve
    // at once would show just the settled scale.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        largest = std::max(largest, card->localScale.x);
    }
    EXPECT_GT(largest, 1.0f) << "it overshoots";
    EXPECT_LT(largest, 1.2f) << "a short overshoot";
    EXPECT_FLOAT_EQ(card->localScale.x, 1.0f) << "and settles";
}

TEST_F(PopUpStackTest, TheWindowScalesInWhileTheGameStandsStill) {
    // With game time stopped, an animation driven by scaled time would stay at its starting size.
    // The window has to reach 1 in the same twelve frames as above.
    Time::SetTimeScale(0.0f);
    gui->SettingsButtonClick();
    Frames(12);
    EXPECT_FLOAT_EQ(gui->settingPanel->transform->GetChild(0)->localScale.x, 1.0f);
    // The scale is set through a static call and not on the fixture, so it is put back by hand.
    // The check above is an EXPECT, which does not return early, so this line runs even when that
    // check fails.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace strata::test
