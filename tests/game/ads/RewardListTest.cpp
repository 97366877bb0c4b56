// The scene's reward button list with the real ad manager and the house ads behind it.
#include "tests/game/ads/AdsFixture.h"

#include "engine/ui/Button.h"
#include "game/ads/RewardButton.h"
#include "game/ads/RvListManager.h"

namespace strata::test {
namespace {

class RewardListTest : public AdsTest {
protected:
    RewardListTest() { AddScene("singletonScene", "[]"); }

    // The first scene's components through the ad service's start, then the list's scene.
    RvListManager* Start(int permanentDouble) {
        // The preference has to be stored before the list starts, because it decides whether the
        // permanent button is handled along with the others.
        Preferences::Instance().Set_bonus_permanent_double(permanentDouble);
        Spawn<AnalyticEvents>("AnalyticEvents");
        manager = Spawn<AdsManager>("AdsManager");
        // The ad manager gets two steps to come up first, so that it is there when the list hands
        // over its buttons.
        Step();
        Step();
        gems = NewButton("FreeGemsButton", RewardType::FreeGems, false);
        speed = NewButton("SpeedButton", RewardType::SpeedBonus, true);
        permanent = NewButton("PermanentButton", RewardType::PermanentEarning, false);
        auto* list = Spawn<RvListManager>("RvListManager");
        // The list is filled after it is spawned but before the next step, so its first frame
        // already sees the buttons.
        list->myRewardedList = {gems, speed};
        list->permanentBonus = permanent;
        Step();
        return list;
    }
    // Builds a bare reward button. The clickable part sits on the same object, so disabling a
    // button made with `hides` deactivates the reward button's own object, which is why the tests
    // read activeSelf on it.
    RewardButton* NewButton(const std::string& name, RewardType type, bool hides) {
        GameObject* go = engine.CreateGameObject(name);
        auto* b = go->AddComponent<RewardButton>();
        b->myButton = go->AddComponent<Button>();
        b->myRewardType = type;
        b->enableDisable = hides;
        return b;
    }

    // These are null until Start has run. The engine owns the objects, and the tests merely keep
    // pointers to them.
    AdsManager* manager = nullptr;
    RewardButton* gems = nullptr;
    RewardButton* speed = nullptr;
    RewardButton* permanent = nullptr;
};

TEST_F(RewardListTest, TheListHandsItselfOverAndTheButtonsFollowTheLoadedVideo) {
    RvListManager* list = Start(1);
    // The addresses are compared: the manager points at the list's own vector and holds no copy,
    // so the list must outlive that use and later changes to it are seen.
    EXPECT_EQ(manager->allRewardButtons, &list->myRewardedList);
    EXPECT_FALSE(gems->rvLoaded) << "checked at once: nothing loaded yet";
    EXPECT_FALSE(gems->myButton->interactable);
    EXPECT_FALSE(speed->gameObject->activeSelf()) << "a hiding button is hidden";
    // Loading takes some time, and 2.5 s is enough for the first video to be ready.
    Play(2.5);
    ASSERT_TRUE(manager->_isAdLoaded);
    // The permanent button is expected here because Start was given 1; with 0 it stays out, as the
    // next test shows.
    for (RewardButton* b : {gems, speed, permanent}) {
        EXPECT_TRUE(b->rvLoaded) << b->gameObject->name;
        EXPECT_TRUE(b->myButton->interactable) << b->gameObject->name;
        EXPECT_TRUE(b->gameObject->activeSelf()) << b->gameObject->name;
    }
}

TEST_F(RewardListTest, WithoutTheDoublePermanentBonusItsButtonIsNeverTouched) {
    RvListManager* list = Start(0);
    EXPECT_EQ(list->myRewardedList.size(), 2u);
    Play(2.5);
    // This assertion proves that a video did load, so the unchanged permanent button was left out
    // and not just early.
    ASSERT_TRUE(gems->rvLoaded);
    EXPECT_FALSE(permanent->rvLoaded);
    // Being still pressable with rvLoaded false is the sign: the disabling that greys the others
    // would have made it false.
    EXPECT_TRUE(permanent->myButton->interactable) << "left as the scene made it";
}

TEST_F(RewardListTest, ADisplayFailureDisablesTheButtonsUntilTheNextLoad) {
    Start(1);
    Play(2.5);
    ASSERT_TRUE(gems->rvLoaded);
    // The failure applies to the next showing, so the load that has already finished is not
    // affected.
    ads().FailNextShow(AdKind::Rewarded, 5);
    gems->WatchRewardedVideo();
    Step();
    EXPECT_FALSE(gems->rvLoaded);
    EXPECT_FALSE(gems->myButton->interactable);
    EXPECT_FALSE(speed->gameObject->activeSelf());
    // 1.4 s falls short of the 1.5 s wait. Another 1.5 s makes 2.9 s in total, which covers both
    // the wait and the loading itself.
    Play(1.4);
    EXPECT_FALSE(gems->rvLoaded) << "the reload waits 1.5 s";
    Play(1.5);
    EXPECT_TRUE(gems->rvLoaded);
    EXPECT_TRUE(gems->myButton->interactable);
    EXPECT_TRUE(speed->gameObject->activeSelf());
}

TEST_F(RewardListTest, AWatchedVideoPaysTheButtonThatAskedAndLogsItsEvents) {
    Start(1);
    Play(2.5);
    // Taken after the loading, so that events from start-up do not enter the comparison.
    std::int64_t from = records->Next();
    speed->WatchRewardedVideo();
    Step();
    // Ends the showing as watched to the end; the reward is then paid during the following step.
    ASSERT_TRUE(ads().Finish(true));
    Step();
    EXPECT_TRUE(Logged("Rewarding and disabling my child SpeedButton"));
    std::vector<std::string> analytics;
    std::string placement;
    for (const AnalyticsRecord& r : Records(from)) {
        // Other channels are skipped, so the order compared is that of the analytics service
        // alone.
        if (r.channel != AnalyticsChannel::Analytics) continue;
        analytics.push_back(r.name);
        // A missing or non-text placement throws here and fails the test, so it cannot pass
        // unnoticed as an empty string.
        if (r.name == "ad_rewarded_shown") placement = std::get<std::string>(r.params.at("placement"));
    }
    // A timed bonus logs three names in a fixed order: the shown ad, its own event, then the event
    // shared by the timed bonuses.
    EXPECT_EQ(analytics,
              (std::vector<std::string>{"ad_rewarded_shown", "bonus_speed_getEvent", "tog_timed_bonus_getEvent"}));
    EXPECT_EQ(placement, "Speed bonus");
}

TEST_F(RewardListTest, EachKindLogsItsPlacementThenItsOwnEvent) {
    struct Case {
        RewardType type;
        std::vector<std::string> analytics;  // names on the analytics service, in order
        std::string placement;
    };
    // Names and placements are compared character for character, so capitals and spaces in this
    // table count. Free gems and the offline bonus have no event of their own and log just the
    // shown ad.
    const Case cases[] = {
        {RewardType::LevelUpX5Bonus, {"ad_rewarded_shown", "level_up_rewarded_getEvent "}, "levelup x5"},
        {RewardType::FreeGems, {"ad_rewarded_shown"}, "free gems"},
        {RewardType::OfflineX5Bonus, {"ad_rewarded_shown"}, "Offline bonus"},
        {RewardType::VipBonus, {"ad_rewarded_shown", "Log_vip_rewardEvent"}, "vip bonus"},
        {RewardType::GoldenBonus,
         {"ad_rewarded_shown", "bonus_golden_getEvent", "tog_timed_bonus_getEvent"},
         "golden bonus"},
        {RewardType::SpeedBonus,
         {"ad_rewarded_shown", "bonus_speed_getEvent", "tog_timed_bonus_getEvent"},
         "Speed bonus"},
        {RewardType::SuperBonus,
         {"ad_rewarded_shown", "bonus_super_getEvent", "tog_timed_bonus_getEvent"},
         "super bonus"},
    };
    Start(1);
    Play(2.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)));
        std::int64_t from = records->Next();
        // The reward is paid without showing a video, and ad_rewarded_shown is still expected: the
        // event and its placement come from paying the button, not from the display.
        NewButton("Button", c.type, false)->Rewarded();
        Step();
        std::vector<std::string> names;
        std::string placement;
        for (const AnalyticsRecord& r : Records(from)) {
            if (r.channel != AnalyticsChannel::Analytics) continue;
            names.push_back(r.name);
            if (r.name == "ad_rewarded_shown") placement = std::get<std::string>(r.params.at("placement"));
        }
        EXPECT_EQ(names, c.analytics);
        EXPECT_EQ(placement, c.placement);
    }
}

}  // namespace
}  // namespace strata::test
