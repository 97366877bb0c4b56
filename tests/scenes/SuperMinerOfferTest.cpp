// The super miner as a player gets it: its timed offer comes up among the bonus buttons, a tap
// opens its panel, the panel's video button plays a video, and the watched video sends a super
// miner into every layer and closes the panel.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <string>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

// Paths begin with the scene's name. The tests append ".activeSelf" for the object itself, or
// ":RewardButton.myRewardType" for a field of a component on it.
constexpr const char* kOffer = "/GamePlay/Canvas/BonusesPanel/SuperButton";
constexpr const char* kPanel = "/GamePlay/Canvas/SuperBoosterPanel";
constexpr const char* kVideo = "/GamePlay/Canvas/SuperBoosterPanel/Card/VideoButton";

// Each test gets a fixture, and so a device and store, of its own; nothing stored by one test
// reaches the other.
class SuperMinerOfferTest : public ::testing::Test {
protected:
    SimSession s;

    void SetUp() override {
        // Only the super miner takes part in the timed offers, so the first offer is its own.
        s.Launch(Json{{"remote",
                       {{"result", "completed"},
                        {"status", "success"},
                        {"values", {{"bonus_golden", "0"}, {"bonus_speed", "0"}}}}}});
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // loaded world.
        ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    }
    void Press(const std::string& object) {
        Json answer = s.Press(object);
        ASSERT_EQ(answer["ok"], true) << object << ": " << answer.dump();
    }
    // True only if the object and all its parents are active. A failed read gives null, which
    // counts as not active.
    bool Active(const std::string& object) { return s.Get(object + ".activeInHierarchy") == true; }
    // The field answers with a list of object paths, and each worker is then asked for its own
    // state.
    int ActiveSuperMiners() {
        int active = 0;
        for (const Json& path : s.Get("WorkerManager._superWorkers"))
            if (s.Get(path.get<std::string>() + ".activeSelf") == true) ++active;
        return active;
    }
};

TEST_F(SuperMinerOfferTest, TheOfferOpensAPanelWhoseVideoSendsTheSuperMinersIn) {
    ASSERT_EQ(s.Send(Json{{"cmd", "run_until"},
                          {"path", std::string(kOffer) + ".activeSelf"},
                          {"equals", true},
                          {"timeout", 180}})["met"],
              true)
        << "the super miner's offer comes up";
    Press(kOffer);
    ASSERT_TRUE(Active(kPanel));
    ASSERT_EQ(s.Get(std::string(kVideo) + ":RewardButton.myRewardType"), "SuperBonus");
    EXPECT_EQ(s.Get(std::string(kVideo) + ":Button.interactable"), true)
        << "a video is loaded, so the button takes presses";
    // None before the video, so those counted afterwards came with the reward.
    EXPECT_EQ(ActiveSuperMiners(), 0);

    // Taken before the press, so the event is found whether it is sent when the video starts or
    // when it ends.
    const std::int64_t since = s.Send(R"({"cmd": "analytics"})")["next"].get<std::int64_t>();
    Press(kVideo);
    ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "status"})")["rewarded"], "showing");
    ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "finish", "reward": true})")["ok"], true);
    s.Run(0.5);

    EXPECT_FALSE(Active(kPanel)) << "the reward closes its panel";
    EXPECT_TRUE(s.Get("GamePlayGui.uiStack").empty());
    // The list has one entry per layer, so its size is the number of layers.
    const int layers = static_cast<int>(s.Get("MiningManager.isLevelComplete").size());
    EXPECT_EQ(ActiveSuperMiners(), layers) << "one super miner per layer";
    bool logged = false;
    const Json sent = s.Send(Json{{"cmd", "analytics"}, {"since", since}});
    for (const Json& e : sent["events"])
        logged = logged || (e["name"] == "ad_rewarded_shown" && e["params"].value("placement", "") == "super bonus");
    EXPECT_TRUE(logged) << sent.dump();
}

TEST_F(SuperMinerOfferTest, AVideoClosedEarlyPaysNothingAndThePanelStays) {
    s.Run(5);
    // Opens the panel directly instead of waiting for the timed offer, which is not what this test
    // is about.
    ASSERT_EQ(s.Send(R"({"cmd": "call", "path": "GamePlayGui.ShowSuperBoosterPanel"})")["ok"], true);
    s.Run(0.5);
    Press(kVideo);
    ASSERT_EQ(s.Send(R"({"cmd": "ads", "action": "finish", "reward": false})")["ok"], true);
    s.Run(0.5);
    // The opposite of the rewarded case, where the same steps close the panel.
    EXPECT_TRUE(Active(kPanel));
    EXPECT_EQ(ActiveSuperMiners(), 0);
}

}  // namespace
