// The robot players: whole games of three simulated hours, one habit of play each, with the
// invariants checked after every simulated second. Each player is its own test, so CTest runs
// them side by side. STRATA_PLAY_SEED and STRATA_PLAY_MINUTES change the seed and the length
// (README.md).
#include "GameView.h"
#include "GreedyBuyer.h"
#include "IdlePlayer.h"
#include "KnownFaults.h"
#include "RestlessPlayer.h"
#include "ReturningPlayer.h"
#include "VideoWatcher.h"
#include "engine/input/Screen.h"
#include "game/economy/GameManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace strata::play {
namespace {

constexpr double kDefaultMinutes = 180;
constexpr std::size_t kMostReports = 12;  // a run that breaks this much has said enough

// "world complete for 12 s" and "for 13 s" are one fault.
std::string WithoutNumbers(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) out += c;
    return out;
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string Clock(double seconds) {
    const int s = static_cast<int>(seconds);
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

// Plays one robot for the run's length. Every broken invariant that is no known fault fails the
// run, reported once with its moment; the first comes with the state and a transcript to
// replay it in strata-sim.
// The phone's screen in pixels; the default is the headless portrait phone.
struct ScreenSize {
    int width = 0, height = 0;
};
constexpr ScreenSize kPortrait{};
constexpr ScreenSize kLandscape{2532, 1170};

// textSize: the player's text size in percent, set on the device before the first launch.
void Play(Player& player, int defaultSeed, ScreenSize screen = {}, int textSize = 100) {
    const int seed = EnvInt("STRATA_PLAY_SEED", defaultSeed);
    const double seconds = 60.0 * EnvInt("STRATA_PLAY_MINUTES", static_cast<int>(kDefaultMinutes));
    PlayDevice device(seed);
    // The protocol has no screen size; the device's is set in-process before the launch, which
    // the screen's own fitting then follows.
    struct Restore {
        ~Restore() { Screen::ResetToDefault(); }
    } restore;
    if (screen.width > 0) Screen::SetSize(screen.width, screen.height);
    if (textSize != 100) device.Send({{"cmd", "prefs_set"}, {"key", "TextSize"}, {"type", "int"}, {"value", textSize}});
    ASSERT_TRUE(device.LaunchIntoPlay()) << player.Name() << " seed " << seed << ": the game did not come up";
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    Invariants checks(device);
    PlayContext play{device, rng, checks};

    const int traceEvery = 60 * EnvInt("STRATA_PLAY_TRACE_MINUTES", 0);
    double nextTrace = traceEvery;
    std::map<const KnownFault*, int> known;
    std::set<std::string> reported;
    std::vector<std::string> failures;
    std::string transcript, firstState;
    int worldChanges = 0, lastWorld = GameView::Economy() ? GameView::Economy()->currentWorldIndex : 0;
    while (device.moment() < seconds) {
        player.Turn(play);
        if (const GameManager* e = GameView::Economy(); e && e->currentWorldIndex != lastWorld) {
            ++worldChanges;
            lastWorld = e->currentWorldIndex;
        }
        if (traceEvery > 0 && device.moment() >= nextTrace) {
            nextTrace += traceEvery;
            std::cout << fmt::format("[{}] {} {}\n", player.Name(), Clock(device.moment()), GameView::Describe());
        }
        for (Violation& v : checks.Check()) {
            if (const KnownFault* k = FindKnownFault(v)) {
                if (known[k]++ == 0)
                    std::cout << fmt::format("[{}] WARNING known fault at {} (seed {}): {}: {}\n    ({})\n",
                                             player.Name(), Clock(device.moment()), seed, v.invariant, v.detail,
                                             k->fault);
                continue;
            }
            // The same fault every second says nothing new: one report for each.
            if (!reported.insert(v.invariant + ": " + WithoutNumbers(v.detail)).second) continue;
            if (failures.empty()) {
                transcript = fmt::format("play-{}-seed{}.jsonl", player.Name(), seed);
                if (!device.WriteTranscript(transcript)) transcript.clear();
                firstState = GameView::Describe();
            }
            failures.push_back(fmt::format("at {} ({:.1f} s) {} broken: {}", Clock(device.moment()), device.moment(),
                                           v.invariant, v.detail));
        }
        if (failures.size() >= kMostReports) break;
    }
    std::cout << fmt::format("[{}] seed {}: {} simulated, {} world change(s); {}\n", player.Name(), seed,
                             Clock(device.moment()), worldChanges, GameView::Describe());
    std::string rewards;
    for (const auto& [type, count] : checks.taken()) rewards += fmt::format(" {} x{}", EnumName(type), count);
    if (!rewards.empty()) std::cout << fmt::format("[{}] rewards taken:{}\n", player.Name(), rewards);
    for (const auto& [fault, count] : known)
        std::cout << fmt::format("[{}] known fault seen at {} checks: {}\n", player.Name(), count, fault->fault);
    if (failures.empty()) {
        if (EnvInt("STRATA_PLAY_TRANSCRIPT", 0) == 1) {
            transcript = fmt::format("play-{}-seed{}.jsonl", player.Name(), seed);
            if (device.WriteTranscript(transcript))
                std::cout << fmt::format("[{}] transcript: {}/{}\n", player.Name(),
                                         std::filesystem::current_path().string(), transcript);
        }
        return;
    }
    std::string report = fmt::format("[{}] seed {}: {} invariant(s) broken", player.Name(), seed, failures.size());
    for (const std::string& f : failures) report += "\n  " + f;
    report += "\n  state at the first: " + firstState;
    if (!transcript.empty())
        report +=
            fmt::format("\n  replay to the first: strata-sim --memory --content {}/content --script {}/{}{}",
                        STRATA_SOURCE_DIR, std::filesystem::current_path().string(), transcript,
                        screen.width > 0
                            ? fmt::format(" (on a {} x {} screen, which strata-sim cannot set: it replays in portrait)",
                                          screen.width, screen.height)
                            : std::string());
    report += fmt::format("\n  again: STRATA_PLAY_SEED={} ctest -R 'PlayTest.{}' --output-on-failure", seed,
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ADD_FAILURE() << report;
}

TEST(PlayTest, GreedyBuyer) {
    GreedyBuyer player;
    Play(player, 1);
}

TEST(PlayTest, VideoWatcher) {
    VideoWatcher player;
    Play(player, 2);
}

// A landscape phone (844 x 390 points at three pixels a point): the mine beside the panels.
TEST(PlayTest, VideoWatcherInLandscape) {
    VideoWatcher player;
    Play(player, 6, kLandscape);
}

// The largest text size: every label shrinks back into its box, on every panel the restless
// player opens, held either way.
TEST(PlayTest, RestlessPlayerAtLargestText) {
    RestlessPlayer player;
    Play(player, 9, kPortrait, 150);
}

TEST(PlayTest, RestlessPlayerAtLargestTextInLandscape) {
    RestlessPlayer player;
    Play(player, 11, kLandscape, 150);
}

TEST(PlayTest, IdlePlayer) {
    IdlePlayer player;
    Play(player, 3);
}

TEST(PlayTest, RestlessPlayer) {
    RestlessPlayer player;
    Play(player, 4);
}

TEST(PlayTest, ReturningPlayer) {
    ReturningPlayer player;
    Play(player, 5);
}

}  // namespace
}  // namespace strata::play
