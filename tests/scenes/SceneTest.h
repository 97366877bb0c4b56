#pragma once
// A whole-game test on one session with the commands such tests send all the time: each must be
// answered "ok", or the test fails at that command with what was sent and what came back.
#include "SimSession.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace strata::test {

class SceneTest : public ::testing::Test {
protected:
    // `settleSeconds`: how long play runs after the world is loaded, for the world's own start.
    explicit SceneTest(double settleSeconds) : _settleSeconds(settleSeconds) {}

    static void Ok(SimSession& session, const nlohmann::json& command) {
        const nlohmann::json answer = session.Send(command);
        ASSERT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
    }
    void Ok(const nlohmann::json& command) { Ok(s, command); }

    // A launch that reaches play.
    void LaunchIntoPlay(SimSession& session, nlohmann::json options = nlohmann::json::object()) {
        ASSERT_EQ(session.Launch(std::move(options))["ok"], true);
        const nlohmann::json met = session.RunUntilLoaded(15);
        ASSERT_EQ(met["met"], true) << met.dump();
        session.Run(_settleSeconds);
    }
    void LaunchIntoPlay(nlohmann::json options = nlohmann::json::object()) { LaunchIntoPlay(s, std::move(options)); }

    static void Press(SimSession& session, const std::string& object) {
        Ok(session, nlohmann::json{{"cmd", "press"}, {"object", object}});
    }
    void Press(const std::string& object) { Press(s, object); }
    void Call(const std::string& path, nlohmann::json args = nlohmann::json::array()) {
        Ok(nlohmann::json{{"cmd", "call"}, {"path", path}, {"args", std::move(args)}});
    }
    static void Set(SimSession& session, const std::string& path, nlohmann::json value) {
        Ok(session, nlohmann::json{{"cmd", "set"}, {"path", path}, {"value", std::move(value)}});
    }
    void Set(const std::string& path, nlohmann::json value) { Set(s, path, std::move(value)); }

    SimSession s;

private:
    double _settleSeconds;
};

}  // namespace strata::test
