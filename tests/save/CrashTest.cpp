// The real driver on a data folder, killed at random moments of play over and over (most kills
// land in the middle of a save, where its time goes). After every relaunch the money on disk is
// at least what the player had five seconds of play before the kill, and never older than what
// an earlier relaunch already found.
#include "tests/platform/native/TempDir.h"
#include "tests/save/SimProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

using namespace strata::test;
using Json = nlohmann::json;

namespace {

constexpr int kRounds = 30;
// The commands and their answers stay within the pipes' buffers, so nothing waits on the test.
constexpr int kSecondsQueued = 250;
constexpr int kMaxSecondsWaited = 40;  // whole seconds of play seen answered before the kill
constexpr int kMaxKillDelayMs = 30;    // then a little more, so the kill lands anywhere in a second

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
    std::uniform_int_distribution<int> secondsWaited(0, kMaxSecondsWaited);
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
        // Killed at a random moment of play, counted in answers rather than in time alone, so a
        // busy machine kills as far into play as an idle one.
        ASSERT_EQ(sim.Answer().value_or(Json()).value("ok", false), true);
        std::vector<Json> answers;
        const std::size_t waitFor = 2 * static_cast<std::size_t>(secondsWaited(random));  // run + get a second
        while (answers.size() < waitFor) {
            auto answer = sim.Answer();
            if (!answer) break;
            answers.push_back(std::move(*answer));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        for (Json& answer : sim.Kill()) answers.push_back(std::move(answer));
        // The money at the end of each whole second the game got through before it died.
        std::vector<double> money;
        for (const Json& answer : answers)
            if (answer.contains("value")) money.push_back(Plain(answer["value"]));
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
