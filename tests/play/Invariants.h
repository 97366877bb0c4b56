#pragma once
// What must hold at every simulated second of a robot's game, whoever plays it. One checker
// per run keeps what it needs to see change (timers that must count, a world waiting for its
// panel, a reward that must have paid).
#include "PlayDevice.h"
#include "TextFit.h"
#include "game/ads/RewardType.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace strata {
class Text;
}

namespace strata::play {

// The names of the invariants, as failure reports and the known-fault table use them.
namespace invariant {
inline constexpr const char* kHudShown = "hud-shown";              // no panel open: HUD, level bar and upgrade bar show
inline constexpr const char* kUpgradesAnswer = "upgrades-answer";  // ... and the upgrade buttons take what money allows
inline constexpr const char* kNextWorld = "next-world-panel";      // a completed world leads to its panel
inline constexpr const char* kOfferTakeable = "offer-takeable";    // a shown offer has a control that takes it
inline constexpr const char* kOfferPays = "offer-pays";            // taking it pays
inline constexpr const char* kBoosterTimer = "booster-timer";      // a running booster shows a counting timer on screen
inline constexpr const char* kTextFits = "text-fits";              // no text overflows its box
inline constexpr const char* kMoney = "money-not-negative";
inline constexpr const char* kErrorLog = "no-error-log";
}  // namespace invariant

// Seconds a label reads as a time left ("05m 12s", "00:39:54", "04:58s", "1h 05m", "29s"), or
// nullopt when it is no time at all ("x2", "Lvl 5", "add 15 min").
std::optional<int> ReadTimeLeft(const std::string& text);

struct Violation {
    std::string invariant;
    std::string detail;
};

// What a reward can pay, taken before a video so the check can see what it added.
struct Wealth {
    double money = 0;
    long long gems = 0;
    float boostFactor = 1;
    bool speedVideo = false;
    bool golden = false;
    bool permanent = false;
    float permanentFactor = 1;
    int superMiners = 0;
    int superMinersWorking = 0;

    static Wealth Now();
};

class Invariants {
public:
    explicit Invariants(PlayDevice& device);

    // All checks; the violations of this second (empty when all is well).
    std::vector<Violation> Check();

    // A reward of this kind was just taken with the game as `before`; the next check wants it paid.
    void ExpectPaid(RewardType type, const Wealth& before, std::string control);
    // Something a player met on its own (a press that did nothing); reported with the next check.
    void Report(Violation violation) { _reported.push_back(std::move(violation)); }
    // How many rewards of each kind were taken, for the run's summary.
    const std::map<RewardType, int>& taken() const { return _taken; }

private:
    void CheckScreen(std::vector<Violation>& out);
    void CheckNextWorld(std::vector<Violation>& out);
    void CheckOffers(std::vector<Violation>& out);
    void CheckPaid(std::vector<Violation>& out);
    static bool Paid(RewardType type, const Wealth& was, const Wealth& now);
    void CheckBoosterTimers(std::vector<Violation>& out);
    void CheckTexts(std::vector<Violation>& out);
    void CheckMoneyAndLog(std::vector<Violation>& out);
    // A new gameplay scene (a world change or a relaunch) starts every watch afresh.
    void NewScene();

    struct Timer {
        std::string text;
        double changedAt = -1;
    };
    // Texts that read as a time left and changed within the last two seconds.
    bool Counting(const Text* text) const;

    PlayDevice& _device;
    TextFit _fit;
    std::uint64_t _scene = 0;  // the gameplay screen's object id
    double _now = 0;
    double _panelsClosedSince = -1;  // moment the last panel closed; -1 while one is open
    double _worldCompleteSince = -1;
    double _rewardedReadySince = -1;
    std::map<std::string, double> _runningSince;  // booster kind -> moment first seen running
    std::map<const Text*, Timer> _timers;
    struct Expected {
        RewardType type;
        Wealth before;
        std::string control;
    };
    std::optional<Expected> _expected;
    std::map<RewardType, int> _taken;
    std::vector<Violation> _reported;
    std::int64_t _logIndex = 0;
};

}  // namespace strata::play
