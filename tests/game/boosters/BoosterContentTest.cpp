// The booster prefabs as the gameplay scene places them: they load without a problem, their
// references meet, and their controls reach the handlers.
#include "BoostersFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "game/boosters/FreeGemsTimer.h"
#include "game/boosters/InGameBooster.h"
#include "game/boosters/PermanentEarningBonus.h"
#include "game/boosters/PermanentEarningTimer.h"
#include "game/boosters/ShopPanel.h"
#include "game/boosters/SpeedPanel.h"
#include "game/ui/ButtonScript.h"

namespace strata::test {
namespace {

// Loads the gameplay scene with the booster prefabs and runs one frame, so every test starts with
// components that have already started.
class BoosterContentTest : public BoostersTest {
protected:
    BoosterContentTest() {
        AddBoosterScene();
        Load("GamePlay");
        Frames(1);
    }

    // Passing true includes inactive objects. The shop and several other parts start hidden and
    // would not be found otherwise.
    template <class T>
    T* Find() const {
        return engine.FindObjectOfType<T>(true);
    }
    // Paths are relative to the canvas of the gameplay scene, so renaming an object in a prefab
    // breaks the tests that name it here.
    GameObject* At(const std::string& path) const { return engine.ResolvePath("/GamePlay/Canvas/" + path); }
    // Fires the click event directly, without a simulated touch. The assertion leaves just this
    // helper when the path is wrong; the calling test goes on with its next line.
    void Click(const std::string& path) {
        GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Button>()->onClick.Invoke();
    }
    // There is no null check: the path must exist and its object must carry a Text.
    std::string TextAt(const std::string& path) const { return At(path)->GetComponent<Text>()->text; }
};

TEST_F(BoosterContentTest, EveryPrefabLoadsAndEveryReferenceMeets) {
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
    BoosterManager* m = Find<BoosterManager>();
    ASSERT_NE(m, nullptr);
    // The casts give the pointers one common type, which the braced list needs in order to be
    // looped over.
    for (const void* ref : {static_cast<const void*>(m->boosterPanel), static_cast<const void*>(m->iconImage),
                            static_cast<const void*>(m->headerIconImage), static_cast<const void*>(m->timerPanel),
                            static_cast<const void*>(m->timerText), static_cast<const void*>(m->multiplierBoosterText),
                            static_cast<const void*>(m->timeWarp30), static_cast<const void*>(m->timeWarp60),
                            static_cast<const void*>(m->timeWarp120), static_cast<const void*>(m->timeRewardPanel),
                            static_cast<const void*>(m->timeTextAmount)})
        EXPECT_NE(ref, nullptr);
    // Gems, time and factor are parallel tables read with the same item index, so they must have
    // equal lengths. The same holds for the instant-cash prices and their minutes.
    EXPECT_EQ(m->boosterGemsRequired.size(), m->boosterTime.size());
    EXPECT_EQ(m->boosterGemsRequired.size(), m->boosterFactor.size());
    EXPECT_EQ(m->jumpTime, (std::vector<int>{30, 60, 120}));
    EXPECT_EQ(m->timeWarpGemsRequired.size(), m->jumpTime.size());

    ShopPanel* shop = Find<ShopPanel>();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->scrollRect, nullptr);
    FreeGemsTimer* card = Find<FreeGemsTimer>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->rewardButton && card->freeText && card->gemsTimer);
    PermanentEarningBonus* permanent = Find<PermanentEarningBonus>();
    ASSERT_NE(permanent, nullptr);
    EXPECT_TRUE(permanent->timer && permanent->permanentBoosterTimer && permanent->permanentEarningButton &&
                permanent->permanentEarningTimerImage);
    EXPECT_NE(permanent->timer->timerText, nullptr);
    SpeedPanel* speed = Find<SpeedPanel>();
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->speedImage && speed->speedText && speed->animator);
    InGameBooster* offers = Find<InGameBooster>();
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(offers->inLoopBonuses.size(), 3u);
    EXPECT_EQ(offers->goldenBooster->currentBooster, BoosterType::Golden);
    EXPECT_EQ(offers->speedBooster->currentBooster, BoosterType::Speed);
    EXPECT_EQ(offers->superBooster->currentBooster, BoosterType::Super);

    // Started hidden, as the components expect.
    EXPECT_FALSE(shop->gameObject->activeSelf());
    // These hidden states belong to the prefab content. Saving a prefab with one of these panels
    // left visible would fail here.
    EXPECT_FALSE(permanent->permanentEarningTimerImage->activeSelf());
    EXPECT_FALSE(permanent->timer->gameObject->activeSelf());
    EXPECT_FALSE(m->boosterPanel->activeSelf());
    // The strip is hidden by its vertical position and not by deactivating it.
    EXPECT_FLOAT_EQ(m->timerPanel->transform.localPosition.y, BoosterManager::kStripHidden);
}

TEST_F(BoosterContentTest, TheShopItemsBuyThroughTheBoosterManager) {
    GameManager* economy = GameManager::Instance;
    economy->totalDiamonds = 100;
    At("ShopPanel")->SetActive(true);
    Click("ShopPanel/Card/Scroll/Viewport/Content/Booster1/BuyButton");  // x2 for 5 minutes, 50 gems
    // 100 gems less the price of 50. The remaining 50 pay for the 25-gem item further down.
    EXPECT_EQ(economy->totalDiamonds, 50);
    EXPECT_EQ(Find<BoosterManager>()->currentBoosterSpeed, 2);
    EXPECT_TRUE(At("ShopPanel/BoosterPanel")->activeSelf());
    Play(1);
    // The popup and the strip must show the same countdown; one second into five minutes both read
    // "04m 59s".
    EXPECT_EQ(TextAt("ShopPanel/BoosterPanel/Card/TimeLeft"), TextAt("BoosterStrip/TimerStrip/TimerBack/TimerText"));
    EXPECT_EQ(TextAt("BoosterStrip/TimerStrip/TimerBack/TimerText"), "04m 59s");
    Click("ShopPanel/BoosterPanel/Card/OkButton");
    EXPECT_FALSE(At("ShopPanel/BoosterPanel")->activeSelf());

    Click("ShopPanel/Card/Scroll/Viewport/Content/Cash30/BuyButton");  // 25 gems
    EXPECT_EQ(economy->totalDiamonds, 25);
    EXPECT_EQ(TextAt("ShopPanel/TimeRewardPanel/Card/Amount"), "78.5K");  // 157 trips of 500
    // Taken after the purchase and before collecting, so the difference below is exactly what the
    // collect button pays.
    Money before = economy->totalMoney;
    Click("ShopPanel/TimeRewardPanel/Card/CollectButton");
    EXPECT_EQ((economy->totalMoney - before).Purge(), 78500.0);

    // 25 gems are left at this point, so the purchase is refused and the balance must not move.
    Click("ShopPanel/Card/Scroll/Viewport/Content/Booster5/BuyButton");  // 1000 gems: too few
    EXPECT_EQ(economy->totalDiamonds, 25);
    EXPECT_TRUE(Logged("Not Enough Diamonds. You Need 1000 More Diamonds"));
}

TEST_F(BoosterContentTest, TheCashLabelsShowWhatEachItemPays) {
    // The labels are whole trips times 500: 157, 315 and 631 trips. Incomplete trips are dropped,
    // so the 60-minute item pays a little more than twice the 30-minute one.
    EXPECT_EQ(TextAt("ShopPanel/Card/Scroll/Viewport/Content/Cash30/Amount"), "$78.5K");
    EXPECT_EQ(TextAt("ShopPanel/Card/Scroll/Viewport/Content/Cash60/Amount"), "$157.5K");
    EXPECT_EQ(TextAt("ShopPanel/Card/Scroll/Viewport/Content/Cash120/Amount"), "$315.5K");
}

TEST_F(BoosterContentTest, TheShopOpensAtTheTopAndScrollsToItsSections) {
    ShopPanel* shop = Find<ShopPanel>();
    shop->OpenPanel();
    Frames(1);
    // The normalized position is 1 at the top and 0 at the bottom.
    EXPECT_FLOAT_EQ(shop->scrollRect->verticalNormalizedPosition(), 1.0f);

    shop->ScrollToPosition(0);
    // After 0.2 s the scroll is still under way, so the position lies strictly between the start
    // and the target. The further 0.25 s lets it arrive, and small steps keep the halfway reading
    // meaningful.
    Play(0.2, 1.0 / 30.0);
    float halfway = shop->scrollRect->verticalNormalizedPosition();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, static_cast<float>(shop->coinLocation));
    Play(0.25, 1.0 / 30.0);
    EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), shop->coinLocation, 1e-3);

    shop->ScrollToPosition(1);
    Play(0.3, 1.0 / 30.0);
    EXPECT_NEAR(shop->scrollRect->verticalNormalizedPosition(), shop->gemLocation, 1e-3);

    // An index without a section goes to the bottom. No time is played before the check, so this
    // is a jump and not a scroll.
    shop->ScrollToPosition(7);
    EXPECT_FLOAT_EQ(shop->scrollRect->verticalNormalizedPosition(), 0.0f);
}

TEST_F(BoosterContentTest, TheSpeedPanelShowsTheDoublingAfreshEachTimeItOpens) {
    SpeedPanel* panel = Find<SpeedPanel>();
    // The second round fails if opening does not reset the text, the animator speed and the image
    // scale left by the first.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel->OpenPanel();
        EXPECT_EQ(panel->speedText->text, "x1");
        EXPECT_FLOAT_EQ(panel->animator->speed, SpeedPanel::kSlowSpeed);
        // At 1.1 s the image is swollen while the text change is pending; at 1.3 s the text reads
        // "x2", the animator runs fast and the scale is back to 1.
        Play(1.1, 1.0 / 30.0);
        EXPECT_GT(panel->speedImage->transform.localScale.x, 1.0f);
        Play(0.2, 1.0 / 30.0);
        EXPECT_EQ(panel->speedText->text, "x2");
        EXPECT_FLOAT_EQ(panel->animator->speed, SpeedPanel::kFastSpeed);
        EXPECT_FLOAT_EQ(panel->speedImage->transform.localScale.x, 1.0f);
        // Closing the panel makes the next OpenPanel a real reopening.
        panel->gameObject->SetActive(false);
    }
}

TEST_F(BoosterContentTest, TheFreeGemsCardTakesATapOnceItIsFree) {
    At("ShopPanel")->SetActive(true);
    Frames(2);
    Click("ShopPanel/Card/Scroll/Viewport/Content/FreeGemsCard");
    // Paid gems may still be on their way to the total, so the pending ones are added; together
    // they must make 10.
    EXPECT_EQ(GameManager::Instance->totalDiamonds + GameManager::Instance->pendingDiamonds(), 10);
    // After the tap the card swaps its free label for the countdown to the next gift.
    EXPECT_TRUE(At("ShopPanel/Card/Scroll/Viewport/Content/FreeGemsCard/Timer")->activeSelf());
    EXPECT_FALSE(At("ShopPanel/Card/Scroll/Viewport/Content/FreeGemsCard/FreeLabel")->activeSelf());
}

}  // namespace
}  // namespace strata::test
