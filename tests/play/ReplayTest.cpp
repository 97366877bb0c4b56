// A failing robot leaves the lines it sent, so that the failure can be seen again in the
// simulator; that only helps if the lines bring the game to the same place.
#include "GameView.h"
#include "RestlessPlayer.h"
#include "ReturningPlayer.h"
#include "game/economy/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace strata::play {
namespace {

using Json = PlayDevice::Json;

// What the replay must match: amounts, levels, the world and its layers.
Json StateOf(PlayDevice& device) {
    Json state;
    for (const char* path : {"GameManager.totalMoney", "GameManager.totalDiamonds", "GameManager.earningIndex",
                             "GameManager.speedIndex", "GameManager.countIndex", "GameManager.currentWorldIndex",
                             "MiningManager.isLevelComplete", "GamePlayGui.uiStack"})
        state[path] = device.Read(Json{{"cmd", "get"}, {"path", path}});
    return state;
}

template <typename P>
void ReplaysToTheSameGame(int seed, double minutes) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("strata-replay-" + std::to_string(seed) + ".jsonl")).string();
    Json played;
    {
        PlayDevice device(seed);
        ASSERT_TRUE(device.LaunchIntoPlay());
        std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
        Invariants checks(device);
        PlayContext play{device, rng, checks};
        P player;
        while (device.moment() < minutes * 60) {
            player.Turn(play);
            checks.Check();  // the checks read only; the replay runs without them
        }
        ASSERT_TRUE(device.WriteTranscript(file));
        played = StateOf(device);
    }
    for (const auto& [path, value] : played.items())
        ASSERT_TRUE(value.value("ok", false)) << path << ": " << value.dump();
    test::SimSession replay;
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) replay.Send(line);
    Json replayed;
    for (const auto& [path, answer] : played.items())
        replayed[path] = replay.Send(Json{{"cmd", "get"}, {"path", path}});
    EXPECT_EQ(replayed, played);
    std::filesystem::remove(file);
}

TEST(ReplayTest, ARestlessPlayersLinesReplayToTheSameGame) { ReplaysToTheSameGame<RestlessPlayer>(7, 20); }

TEST(ReplayTest, AReturningPlayersLinesReplayToTheSameGameAcrossLaunches) {
    ReplaysToTheSameGame<ReturningPlayer>(8, 40);
}

}  // namespace
}  // namespace strata::play
