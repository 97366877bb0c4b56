#pragma once
// One phone in a robot's hands: the whole game in-process on the virtual clocks, driven through
// the automation protocol as a QA script drives strata-sim. Every line that changes the game is
// kept, so a failing run can be replayed line for line with `strata-sim --memory --script`.
// The checks read the game in-process (GameView.h): a protocol read per value would cost more
// than the game itself.
#include "tests/scenes/SimSession.h"

#include <string>
#include <vector>

namespace strata::play {

class PlayDevice {
public:
    using Json = nlohmann::json;

    static constexpr int kFrameRate = 30;  // the rate the game asks of a phone; physics keeps its own fixed step

    explicit PlayDevice(int seed);

    // A line that changes the game; kept for the transcript. Answers as the protocol does.
    Json Send(const Json& command);
    // A line that only reads; not kept.
    Json Read(const Json& command);

    // Starts the app as a fresh process would and runs until the world is in place.
    bool LaunchIntoPlay();
    void Quit();
    // Time away: the wall clock moves, no frame runs.
    void MoveClock(double seconds);
    void Run(double seconds);
    // Runs until the value at `path` equals `value`, at most `timeout` seconds; true when it did.
    bool RunUntil(const std::string& path, const Json& value, double timeout);

    // A finger on the control at this object path, as the protocol's press.
    void Press(const std::string& objectPath);
    Json Call(const std::string& path, Json args = Json::array());

    // "rewarded", "interstitial" or "" for what ad covers the screen.
    std::string AdOnScreen();
    bool RewardedReady();
    void FinishAd(bool reward);

    // Simulated seconds this device has run frames (time away not counted).
    double moment() const { return _moment; }
    int seed() const { return _seed; }
    RingSink& log() { return _session.log(); }
    // The lines sent so far, one per line, ready for strata-sim's --script.
    bool WriteTranscript(const std::string& file) const;

private:
    test::SimSession _session;
    std::vector<std::string> _transcript;
    double _moment = 0.0;
    double _earlierLaunches = 0.0;  // the real time of the launches before this one
    int _seed;
};

}  // namespace strata::play
