// The real driver on a data folder, killed at random moments of play over and over (most kills
// land in the middle of a save, where its time goes). After every relaunch the money on disk is
// at least what the player had five seconds of play before the kill, and never older than what
// an earlier relaunch already found.
#include "tests/save/SimProcess.h"
#include "tests/store/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr int kRounds = 30;
constexpr int kSecondsQueued = 150;  // more than a round ever gets through before its kill
constexpr int kMaxKillDelayMs = 250;

double Plain(const Json& money) {
    if (!money.is_object() || !money["value"].is_number()) return 0.0;
    return money["value"].get<double>() * std::pow(1000.0, money["moneyPrefix"].get<double>());
}

// What a relaunch finds: the money the last Save made durable.
double SavedMoney(SimProcess& sim) {
    Json answer = sim.Ask({{"cmd", "prefs"}, {"persisted", true}});
    const Json& keys = answer["keys"];
    if (!keys.contains("TotalMoney")) return 0.0;
    return Plain(Json::parse(keys["TotalMoney"]["value"].get<std::string>(), nullptr, false));
}

TEST(CrashTest, AKillAtAnyMomentLosesAtMostFiveSecondsOfPlay) {
    TempDir dir;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> delayMs(0, kMaxKillDelayMs);
    double required = 0.0;  // what the next relaunch must find at least
    int roundsWithPlay = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SimProcess sim(dir.Path());
        const double found = SavedMoney(sim);
        EXPECT_GE(found, required);
        required = std::max(required, found);

        sim.Send({{"cmd", "launch"}});
        for (int second = 0; second < kSecondsQueued; ++second) {
            sim.Send({{"cmd", "run"}, {"seconds", 1}});
            sim.Send({{"cmd", "get"}, {"path", "GameManager.totalMoney"}});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        // The money at the end of each whole second the game got through before it died.
        std::vector<double> money;
        for (const Json& answer : sim.Kill())
            if (answer.contains("value")) money.push_back(Plain(answer["value"]));
        ASSERT_LT(money.size(), static_cast<std::size_t>(kSecondsQueued)) << "the kill came after the queued play";
        // The kill fell within second n+1 of play, so five seconds before it is no later than
        // the end of second n-4.
        const std::size_t n = money.size();
        if (n >= 5) {
            required = std::max(required, money[n - 5]);
            ++roundsWithPlay;
        }
    }
    SimProcess last(dir.Path());
    EXPECT_GE(SavedMoney(last), required);
    EXPECT_GT(required, 0.0);
    // Enough of the kills came after real play to mean something.
    EXPECT_GE(roundsWithPlay, kRounds / 2);
}

}  // namespace
