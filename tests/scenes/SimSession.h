#pragma once
// The whole game in-process, driven by the automation protocol, for whole-game tests:
//
//   SimSession s;
//   auto answer = s.Send(R"({"cmd": "launch"})");
//   EXPECT_EQ(answer["ok"], true);
//
// It reads the repository's content/ and keeps the store in memory for the session's lifetime
// (it survives quit and launch, as one device would). Destroying the session is the end of the
// input: a running game quits first.
#include "apps/common/HeadlessDevice.h"
#include "platform/portable/DirectoryContentSource.h"

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace strata::test {

struct SimSessionOptions {
    std::string contentDir = STRATA_SOURCE_DIR "/content";
    std::string firstScene = "Launch";
    StoreOpener openStore;  // empty: in memory
    bool verbose = false;   // also log to standard error
};

class SimSession {
public:
    using Json = nlohmann::json;

    explicit SimSession(SimSessionOptions options = {})
        : _content(options.contentDir),
          _app(std::make_unique<HeadlessDevice>(
              HeadlessDeviceOptions{&_content, std::move(options.openStore), options.firstScene, options.verbose})) {}
    ~SimSession() {
        if (_app) _app->driver().EndOfInput();
    }
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // One protocol line; the parsed answer (null for a blank line, which gets none).
    Json Send(std::string_view line) {
        auto answer = _app->driver().HandleLine(line);
        return answer ? Json::parse(*answer) : Json();
    }
    Json Send(const std::string& line) { return Send(std::string_view(line)); }
    Json Send(const char* line) { return Send(std::string_view(line)); }
    Json Send(const Json& command) { return Send(std::string_view(command.dump())); }

    // Shorthands for the common commands; each returns the whole answer.
    Json Launch(Json options = Json::object()) {
        return Send(Json{{"cmd", "launch"}, {"options", std::move(options)}});
    }
    Json Run(double seconds) { return Send(Json{{"cmd", "run"}, {"seconds", seconds}}); }
    // Runs until the world is loaded and play begins; the answer's "met" says whether it did.
    Json RunUntilLoaded(double timeout = 20) {
        return Send(
            Json{{"cmd", "run_until"}, {"path", "GameManager.isLoadingDone"}, {"equals", true}, {"timeout", timeout}});
    }
    // A finger on a UI element, as the player's: the whole answer.
    Json Press(const std::string& object) { return Send(Json{{"cmd", "press"}, {"object", object}}); }
    Json Quit() { return Send(Json{{"cmd", "quit"}}); }
    // The value at a path, or null when the read failed (the answer's error is in the log of the test).
    Json Get(const std::string& path) {
        Json answer = Send(Json{{"cmd", "get"}, {"path", path}});
        return answer.value("ok", false) ? answer["value"] : Json();
    }

    HeadlessDevice& app() { return *_app; }
    RingSink& log() { return _app->log(); }
    // True when a line with exactly this text was logged since the session started.
    bool Logged(std::string_view text) const { return _app->log().Contains(text); }

private:
    DirectoryContentSource _content;
    std::unique_ptr<HeadlessDevice> _app;
};

}  // namespace strata::test
