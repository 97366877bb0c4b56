// The VIP visitor: when it comes and comes back, its walk round the world's loop, the reward
// its panel offers and pays, and what counts as a tap on it.
#include "MineFixture.h"

#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/ui/Text.h"
#include "game/mine/VipManager.h"
#include "game/mine/VipObject.h"
#include "game/mine/VipPanel.h"
#include "game/ui/GamePlayGui.h"

#include <cmath>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

// The world's loop: a square of side 2 round the shaft, the VIP showing up at its fourth corner.
const Vector3 kSpawn{-1, 0, -1};
// The spawn corner is not one of these points, so the side from there to the first point is walked
// once per visit. Each later lap closes from the third point straight back to the first, across
// the square: 2 * sqrt(2), about 2.83 units instead of 2.
const std::vector<Vector3> kLoop{{1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};

class VipTest : public MineTest {
protected:
    // The world is edited as JSON before Play launches it. The loops take references into the
    // parsed document; with copies the edits would be lost before it is dumped back to text at the
    // end.
    VipTest() {
        content.files["prefabs/vip/VipPanel.json"] =
            Read(std::string(STRATA_SOURCE_DIR) + "/content/prefabs/vip/VipPanel.json");
        Json world = Json::parse(content.files["worlds/World_0.json"]);
        for (Json& child : world["children"]) {
            if (child["name"] == "Points") {
                child["children"].push_back({{"name", "Vip"}, {"position", {kSpawn.x, kSpawn.y, kSpawn.z}}});
                for (std::size_t i = 0; i < kLoop.size(); ++i)
                    child["children"].push_back(
                        {{"name", "Vip" + std::to_string(i)}, {"position", {kLoop[i].x, kLoop[i].y, kLoop[i].z}}});
            }
            if (child["name"] == "MiningManager")
                for (Json& c : child["components"]) {
                    if (c["type"] == "MiningManager") {
                        c["fields"]["vipSpawnPoint"] = "Points/Vip";
                        // These paths have to match the names pushed onto Points above, and their
                        // order is the walking order that the index checks rely on.
                        c["fields"]["vipPoints"] = {"Points/Vip0", "Points/Vip1", "Points/Vip2"};
                    }
                    if (c["type"] == "LevelData") c["fields"]["vipScale"] = 1.5;
                }
        }
        content.files["worlds/World_0.json"] = world.dump();
    }

    // The gameplay scene with the visitor: its manager and character, the button, the screen
    // with the VIP panel, the event system and a camera that looks at the loop.
    void Play(int vipBonus = 1, int frequency = 60, float factor = 3.0f) {
        // The preferences are set before the VIP manager is created, so whatever it reads while
        // waking already belongs to this case.
        Preferences& prefs = Preferences::Instance();
        prefs.Set_vip_bonus(vipBonus);
        prefs.Set_vip_time_frequency(frequency);
        prefs.Set_bonus_vip_average_upg_factor(factor);
        GameObject* camera = engine.CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->fieldOfView = 40;
        camera->transform.SetPosition(Vector3(0, 4, -9));
        camera->transform.LookAt(Vector3(0, 0.5f, 0));
        engine.InstantiateDefinition(Json::parse(R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})"),
                                     nullptr);
        // The button starts switched off because Gone() expects it so until the first visit. Cover
        // is stretched over the whole canvas by its anchors and also starts off, so it stands in
        // the way of taps only in the test that switches it on.
        GameObject* screen = engine.InstantiateDefinition(Json::parse(R"({"name": "Canvas",
            "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
            "children": [
              {"name": "VipButton", "active": false,
               "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [150, 150]}},
                              {"type": "Image"}]},
              {"name": "Cover", "active": false,
               "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                              {"type": "Image", "fields": {"color": [0, 0, 0, 0.2]}}]},
              {"prefab": "vip/VipPanel"}]})"),
                                                          nullptr);
        gui = screen->AddComponent<GamePlayGui>();
        panel = engine.FindObjectOfType<VipPanel>(true);
        gui->vipPanel = panel;
        vipButton = screen->transform.Find("VipButton")->gameObject();
        cover = screen->transform.Find("Cover")->gameObject();
        // The character is an inactive child that the manager's vipObject field names, so it is
        // hidden from the start and its pointer can be read from the manager below.
        GameObject* manager = engine.InstantiateDefinition(Json::parse(R"({"name": "VipManager",
            "components": [{"type": "VipManager", "fields": {"vipObject": "Vip"}}],
            "children": [{"prefab": "Vip", "active": false}]})"),
                                                           nullptr);
        vip = manager->GetComponent<VipManager>();
        vip->vipButton = vipButton;
        character = vip->vipObject;
        // Taken before Launch, since the first pause is measured from the creation of the manager
        // and not from the end of the launch.
        createdAt = Time::timeAsDouble();
        Launch(0);
    }

    bool Shown() { return vip->isVipShown && character->gameObject->activeSelf() && vipButton->activeSelf(); }
    // Not the plain opposite of Shown(): each of the three parts must be off. With the character
    // hidden but its button still up, both functions return false, so a half-finished arrival or
    // departure fails either check.
    bool Gone() { return !vip->isVipShown && !character->gameObject->activeSelf() && !vipButton->activeSelf(); }
    // Game time from now until the VIP is in the mine; negative if it did not come.
    double SecondsUntilShown(double limit) {
        // Measured on the game clock. Callers that only need the VIP present assert a result of at
        // least 0, which turns the -1 of a timeout into a failure.
        const double start = Time::timeAsDouble();
        if (!RunUntil([&] { return Shown(); }, limit)) return -1;
        return Time::timeAsDouble() - start;
    }
    Vector3 Where() { return character->transform->position(); }
    void SetPrices(double hiring, double speed, double earning) {
        Economy().currentEmployeeCountPrice = Money(hiring);
        Economy().currentSpeedUpgradePrice = Money(speed);
        Economy().currentEarningUpgradePrice = Money(earning);
    }
    bool PanelOpen() {
        // Being active is not enough: the panel must also be the top entry of the interface stack.
        // The empty check comes first because back() on an empty stack is undefined.
        return panel->gameObject->activeSelf() && !gui->uiStack().empty() && gui->uiStack().back() == panel;
    }

    // Where a world point shows on the screen through the main camera (pixels, origin bottom-left).
    Vector2 OnScreen(Vector3 point) {
        const Camera* camera = Camera::main();
        const Transform& t = camera->gameObject->transform;
        // Brings the point into the camera's own space, where z is the depth along the view. The
        // division below needs that depth to be positive, so the point must lie in front of the
        // camera.
        const Vector3 local = glm::inverse(t.rotation()) * (point - t.position());
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // The field of view is the vertical one, so only x is also divided by the aspect ratio w /
        // h. A point on the view axis has local x and y of 0 and lands at (w / 2, h / 2); one with
        // local.y equal to local.z * tanHalf lands on the top edge, at h.
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * math::Deg2Rad);
        return {(local.x / (local.z * tanHalf * w / h) + 1.0f) * 0.5f * w,
                (local.y / (local.z * tanHalf) + 1.0f) * 0.5f * h};
    }
    // Aims one unit above the character's position. It is worked out anew on each call because the
    // VIP walks on during the step that Finger runs.
    Vector2 OnVip() { return OnScreen(Where() + Vector3(0, 1, 0)); }
    // The one step after feeding lets the game see this phase before the next is fed, so a press
    // and its release fall in separate frames.
    void Finger(Vector2 at, TouchPhase phase) {
        InputFeed::FeedTouches({Touch{0, at, {0, 0}, phase}});
        Steps(1);
    }

    // Play fills these pointers and the scene's objects own what they point to. After
    // CloseAllScenes they must not be used until Play has run again.
    VipManager* vip = nullptr;
    VipObject* character = nullptr;
    VipPanel* panel = nullptr;
    GamePlayGui* gui = nullptr;
    GameObject* vipButton = nullptr;
    GameObject* cover = nullptr;
    double createdAt = 0;
};

// ---- When it comes ----

TEST_F(VipTest, ItComesAfterTheSetPauseAndAfterEveryCloseComesBackAfterTheSame) {
    // Two pauses are tried so that a fixed wait could not pass; the second differs from Play's
    // default of 60.
    for (int frequency : {60, 20}) {
        SCOPED_TRACE(frequency);
        Play(1, frequency);
        EXPECT_TRUE(Gone());
        ASSERT_TRUE(RunUntil([&] { return Shown(); }, frequency + 1.0));
        EXPECT_NEAR(Time::timeAsDouble() - createdAt, frequency, kStep + 1e-6);
        // By the time the wait returns the VIP may already have walked for a step, so the spot is
        // compared with a small allowance.
        EXPECT_LT(math::Distance(Where(), kSpawn), 0.05f);

        // Closed without a video: no money, the VIP leaves and comes back a pause later.
        const Money money = Economy().totalMoney;
        gui->ShowVipPanel();
        ASSERT_TRUE(PanelOpen());
        Seconds(5);
        EXPECT_TRUE(Shown()) << "it keeps walking while its panel is open";
        panel->ClosePanel();
        EXPECT_TRUE(Gone());
        EXPECT_FALSE(panel->gameObject->activeSelf());
        EXPECT_EQ(Economy().totalMoney.Purge(), money.Purge());
        // The clock starts right after ClosePanel, so this shows that the new pause runs from the
        // close and not from the previous arrival, which was over 5 seconds earlier.
        EXPECT_NEAR(SecondsUntilShown(frequency + 1.0), frequency, kStep + 1e-6);

        // The next pass calls Play again, so the scenes, the stored values and the preferences
        // singleton all have to be cleared first.
        engine.CloseAllScenes();
        store.DeleteAll();
        Preferences::ResetInstanceForTests();
    }
}

TEST_F(VipTest, SwitchedOffItNeverComes) {
    Play(0);
    // The pause is left at 60 seconds here, so 300 seconds would have room for several visits.
    Seconds(300);
    EXPECT_TRUE(Gone());
    // No pending call means that the visit was not scheduled at all, rather than just being late.
    EXPECT_FALSE(vip->IsInvoking("ShowVip"));
}

// ---- The walk ----

TEST_F(VipTest, ItWalksTheLoopAtOneUnitASecondAndStartsItAgainAfterTheLastPoint) {
    Play(1, 1);
    ASSERT_GE(SecondsUntilShown(2), 0.0);
    EXPECT_EQ(character->transform->localScale, Vector3(1.5f)) << "the world's scale for its VIP";
    // Each side of the square is 2 units: 2 seconds a leg, in loop order, then round again.
    std::vector<int> order;
    std::vector<double> at;
    double start = Time::timeAsDouble();
    // The index names the point being walked to. It changes on arrival, so the old value kept here
    // tells which point the VIP must be standing near at that moment.
    int index = vip->index();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (vip->index() != index) {
                EXPECT_LT(math::Distance(Where(), kLoop[static_cast<std::size_t>(index)]), VipManager::kArrival);
                index = vip->index();
                order.push_back(index);
                at.push_back(Time::timeAsDouble() - start);
            }
            return order.size() == 4;
        },
        10));
    // The list holds the index after each arrival: reaching point 0 gives 1, and reaching the last
    // point gives 0 again.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
    const double diagonal = 2.0 * std::sqrt(2.0);  // from the last corner back to the first
    // Arrival times add up along the way: three sides end at 2, 4 and 6 seconds, and the diagonal
    // brings the fourth to about 8.83, inside the 10 second limit above.
    const std::vector<double> expected{2, 4, 6, 6 + diagonal};
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 2 * kStep);

    // Turned toward the next point about the vertical axis only, within the second.
    Seconds(1.0);
    // The last recorded index was 1, so after one more second the VIP is still on the 2 second leg
    // to kLoop[1]. The limit of 0.999 for the dot product allows about 2.6 degrees of error.
    const Vector3 to = kLoop[1] - Where();
    const Vector3 facing = character->transform->forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-4);
    EXPECT_GT(glm::dot(glm::normalize(Vector3(facing.x, 0, facing.z)), glm::normalize(Vector3(to.x, 0, to.z))), 0.999f);
}

// ---- The reward ----

struct RewardCase {
    double hiring, speed, earning;
    float factor;
    double reward;
};

TEST_F(VipTest, ThePanelOffersTheAverageUpgradePriceTimesTheFactorAndPaysItOnce) {
    // The reward is the mean of the three prices times the factor: (100 + 200 + 300) / 3 = 200,
    // times 3 is 600 and times 2.5 is 500; the last case gives 3000 * 3 = 9000.
    for (const RewardCase& c : {RewardCase{100, 200, 300, 3.0f, 600}, RewardCase{100, 200, 300, 2.5f, 500},
                                RewardCase{1500, 3000, 4500, 3.0f, 9000}}) {
        SCOPED_TRACE(c.reward);
        Play(1, 1, c.factor);
        ASSERT_GE(SecondsUntilShown(2), 0.0);
        SetPrices(c.hiring, c.speed, c.earning);
        gui->ShowVipPanel();
        ASSERT_TRUE(PanelOpen());
        EXPECT_DOUBLE_EQ(panel->rewardMoney().Purge(), c.reward);
        EXPECT_EQ(panel->rewardText->text, Money(c.reward).ToString());

        // Upgrades bought while it is open do not change the offer.
        SetPrices(c.hiring * 10, c.speed * 10, c.earning * 10);
        const double money = Economy().totalMoney.Purge();
        // With the prices now ten times higher, a reward worked out at this point would be 6000 in
        // the first case. The 600 shown on opening is what must be paid.
        panel->GiveVipRewardToUser();
        EXPECT_DOUBLE_EQ(Economy().totalMoney.Purge(), money + c.reward);
        EXPECT_FALSE(panel->gameObject->activeSelf());
        EXPECT_TRUE(Gone());
        // Paying out schedules the next visit just as closing the panel does.
        EXPECT_TRUE(vip->IsInvoking("ShowVip"));

        engine.CloseAllScenes();
        store.DeleteAll();
        Preferences::ResetInstanceForTests();
    }
}

TEST_F(VipTest, TheRewardIsWorkedOutAgainEachTimeThePanelShows) {
    Play(1, 1);
    ASSERT_GE(SecondsUntilShown(2), 0.0);
    SetPrices(100, 200, 300);
    gui->ShowVipPanel();
    panel->ClosePanel();
    ASSERT_GE(SecondsUntilShown(2), 0.0);
    // Doubled prices double the offer: (200 + 400 + 600) / 3 * 3 = 1200. A value kept from the
    // first showing would still be 600.
    SetPrices(200, 400, 600);
    gui->ShowVipPanel();
    EXPECT_DOUBLE_EQ(panel->rewardMoney().Purge(), 1200.0);
    EXPECT_EQ(panel->rewardText->text, Money(1200.0).ToString());
}

// ---- Taps ----

TEST_F(VipTest, ATapOnTheVipOpensItsPanel) {
    Play(1, 1);
    ASSERT_GE(SecondsUntilShown(2), 0.0);
    Finger(OnVip(), TouchPhase::Began);
    EXPECT_FALSE(PanelOpen()) << "a press alone is not a tap";
    Finger(OnVip(), TouchPhase::Ended);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(VipTest, APressThatMissesItOrLandsOnTheInterfaceOpensNothing) {
    Play(1, 1);
    ASSERT_GE(SecondsUntilShown(2), 0.0);
    // A ground point well outside the loop, whose corners lie within 1 unit of the centre on both
    // axes.
    const Vector2 beside = OnScreen(Vector3(6, 0, 6));

    // Down on the VIP, up somewhere else.
    Finger(OnVip(), TouchPhase::Began);
    Finger(beside, TouchPhase::Ended);
    EXPECT_FALSE(PanelOpen());
    // Down somewhere else, up on the VIP.
    Finger(beside, TouchPhase::Began);
    Finger(OnVip(), TouchPhase::Ended);
    EXPECT_FALSE(PanelOpen());
    // On the VIP, but through the interface.
    cover->SetActive(true);
    Finger(OnVip(), TouchPhase::Began);
    Finger(OnVip(), TouchPhase::Ended);
    EXPECT_FALSE(PanelOpen());
    // The same tap with nothing over it.
    cover->SetActive(false);
    // This last tap must succeed, which shows that the refusal just before came from the cover and
    // not from poor aim or a VIP that had left.
    Finger(OnVip(), TouchPhase::Began);
    Finger(OnVip(), TouchPhase::Ended);
    EXPECT_TRUE(PanelOpen());
}

}  // namespace
