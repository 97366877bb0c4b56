// The end of a world as a device sees it: the last layer's completion opens the next-world panel
// and tells the analytics which world was completed.
#include "SimSession.h"

#include <gtest/gtest.h>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

TEST(WorldCompletedTest, TheLastLayerOpensTheNextWorldPanelAndLogsTheWorld) {
    SimSession s;
    s.Launch();
    ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    const int layers = static_cast<int>(s.Get("MiningManager.isLevelComplete").size());
    ASSERT_GE(layers, 8);
    const std::int64_t since = s.Send(R"({"cmd": "analytics"})")["next"].get<std::int64_t>();

    // Layers before the last complete quietly.
    for (int id = 0; id < layers - 1; ++id)
        ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", "MiningManager.LevelCompleted"}, {"args", {id}}})["ok"], true);
    s.Run(0.1);
    EXPECT_EQ(s.Get("GamePlayGui.nextWorldPanel.gameObject.activeSelf"), false);

    ASSERT_EQ(s.Send(Json{{"cmd", "call"}, {"path", "MiningManager.LevelCompleted"}, {"args", {layers - 1}}})["ok"],
              true);
    s.Run(0.5);
    EXPECT_EQ(s.Get("GamePlayGui.nextWorldPanel.gameObject.activeSelf"), true);
    int completed = 0;
    const Json answer = s.Send(Json{{"cmd", "analytics"}, {"since", since}});
    for (const Json& e : answer["events"]) {
        if (e["name"] != "world_completed") continue;
        ++completed;
        EXPECT_EQ(e["params"], Json({{"placement", "0"}})) << e.dump();
    }
    EXPECT_GE(completed, 1);
}

}  // namespace
