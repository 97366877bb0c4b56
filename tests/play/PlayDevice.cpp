/*
 * Turns each action of a robot into a JSON command for the in-process session. Commands that
 * change the game go through Send, which records them for the transcript; status queries go
 * through Read and leave no trace. Run and RunUntil also advance the device's moment, which adds
 * the current launch's real time to that of the launches before it.
 */
#include "PlayDevice.h"

#include <fstream>

namespace strata::play {

PlayDevice::PlayDevice(int seed) : _seed(seed) {}

PlayDevice::Json PlayDevice::Send(const Json& command) {
    // Recorded before it is sent, so the transcript also holds a command that fails.
    std::string line = command.dump();
    _transcript.push_back(line);
    return _session.Send(std::string_view(line));
}

PlayDevice::Json PlayDevice::Read(const Json& command) { return _session.Send(command); }

bool PlayDevice::LaunchIntoPlay() {
    if (!Send(Json{{"cmd", "launch"}, {"options", {{"seed", _seed}, {"frame_rate", kFrameRate}}}}).value("ok", false))
        return false;
    return RunUntil("GameManager.isLoadingDone", true, 30);
}

// Banks the time so far, so the moment keeps rising over a relaunch: quit at 100 s, run 5 s more,
// and it reads 105.
void PlayDevice::Quit() {
    Send(Json{{"cmd", "quit"}});
    _earlierLaunches = _moment;
}

void PlayDevice::MoveClock(double seconds) { Send(Json{{"cmd", "clock"}, {"advance", seconds}}); }

void PlayDevice::Run(double seconds) {
    const Json answer = Send(Json{{"cmd", "run"}, {"seconds", seconds}});
    if (answer.value("ok", false)) _moment = _earlierLaunches + answer.value("realtime", 0.0);
}

bool PlayDevice::RunUntil(const std::string& path, const Json& value, double timeout) {
    const Json answer = Send(Json{{"cmd", "run_until"}, {"path", path}, {"equals", value}, {"timeout", timeout}});
    // A timeout still moves the moment, as the frames did run; only `met` tells whether the value
    // was reached.
    if (answer.value("ok", false)) _moment = _earlierLaunches + answer.value("realtime", 0.0);
    return answer.value("met", false);
}

void PlayDevice::Press(const std::string& objectPath) { Send(Json{{"cmd", "press"}, {"object", objectPath}}); }

PlayDevice::Json PlayDevice::Call(const std::string& path, Json args) {
    return Send(Json{{"cmd", "call"}, {"path", path}, {"args", std::move(args)}});
}

std::string PlayDevice::AdOnScreen() {
    const Json status = Read(Json{{"cmd", "ads"}, {"action", "status"}});
    if (status.value("rewarded", "") == "showing") return "rewarded";
    if (status.value("interstitial", "") == "showing") return "interstitial";
    return "";
}

bool PlayDevice::RewardedReady() {
    return Read(Json{{"cmd", "ads"}, {"action", "status"}}).value("rewarded", "") == "ready";
}

void PlayDevice::FinishAd(bool reward) { Send(Json{{"cmd", "ads"}, {"action", "finish"}, {"reward", reward}}); }

bool PlayDevice::WriteTranscript(const std::string& file) const {
    std::ofstream out(file);
    for (const std::string& line : _transcript) out << line << '\n';
    return static_cast<bool>(out);
}

}  // namespace strata::play
