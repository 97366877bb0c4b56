#pragma once
// A headless device over a small content set held in memory, for the driver's tests.
#include "TestComponents.h"

#include "apps/common/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace strata::test {

// World (at 1,2,3) holds a Probe and the children Child (a SpecialProbe) and the inactive
// "Layer.1" (a Probe); Other holds a Probe and a Saver.
inline const char* kLaunchScene = R"({"objects": [
  {"name": "World", "position": [1, 2, 3],
   "components": [{"type": "Probe", "fields": {"label": "first", "target": "World/Child", "partner": "Other"}}],
   "children": [
     {"name": "Child", "position": [0, 1, 0], "components": [{"type": "SpecialProbe", "fields": {"label": "special"}}]},
     {"name": "Layer.1", "active": false, "components": [{"type": "Probe", "fields": {"label": "hidden", "mood": "Busy"}}]}]},
  {"name": "Other", "components": [{"type": "Probe", "fields": {"label": "other"}}, {"type": "Saver"}]}
]})";

class SimTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    SimTest() {
        RegisterTestComponents();
        content.files["scenes/Launch.json"] = kLaunchScene;
    }

    HeadlessDevice& App() {
        if (!_app) {
            HeadlessDeviceOptions options;
            options.content = &content;
            options.openStore = openStore;
            _app = std::make_unique<HeadlessDevice>(std::move(options));
        }
        return *_app;
    }
    // Ends this device as the end of input would; the next App() is a new process.
    void EndProcess() {
        if (_app) _app->driver().EndOfInput();
        _app.reset();
    }

    Json Send(std::string_view line) {
        auto answer = App().driver().HandleLine(line);
        if (!answer) return Json();
        return Json::parse(*answer);
    }
    Json Send(const std::string& line) { return Send(std::string_view(line)); }
    Json Send(const char* line) { return Send(std::string_view(line)); }
    Json Send(const Json& command) { return Send(std::string_view(command.dump())); }
    // The answer of a command that must succeed.
    Json Ok(const Json& command) {
        Json answer = Send(command);
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    Json Get(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["value"]; }
    Json Launch(Json options = Json::object()) { return Ok({{"cmd", "launch"}, {"options", options}}); }

    MemoryContentSource content;
    StoreOpener openStore;

private:
    std::unique_ptr<HeadlessDevice> _app;
};

}  // namespace strata::test
