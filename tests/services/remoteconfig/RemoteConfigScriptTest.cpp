#include "services/remoteconfig/RemoteConfigScript.h"

#include <gtest/gtest.h>

namespace strata {
namespace {

TEST(RemoteConfigScriptTest, DefaultIsAFirstLaunchWithoutNetwork) {
    auto script = RemoteConfigScript::FromJson(nlohmann::json::object());
    ASSERT_TRUE(script);
    EXPECT_EQ(script->result, FetchTaskStatus::Completed);
    EXPECT_EQ(script->status, ScriptedFetchStatus::Error);
    EXPECT_TRUE(script->values.empty());
}

TEST(RemoteConfigScriptTest, ReadsEveryMember) {
    auto script = RemoteConfigScript::FromJson(nlohmann::json::parse(
        R"({"result":"cancelled","status":"throttled","throttle_seconds":30,
            "values":{"vip_bonus":"2","bonus_vip_average_upg_factor":2.5,"rating_frequency":9}})"));
    ASSERT_TRUE(script);
    EXPECT_EQ(script->result, FetchTaskStatus::Cancelled);
    EXPECT_EQ(script->status, ScriptedFetchStatus::Throttled);
    EXPECT_EQ(script->throttleSeconds, 30.0);
    EXPECT_EQ(script->values.at("vip_bonus"), "2");
    EXPECT_EQ(script->values.at("bonus_vip_average_upg_factor"), "2.5");
    EXPECT_EQ(script->values.at("rating_frequency"), "9");
}

TEST(RemoteConfigScriptTest, RejectsBadScriptsWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"([])", "remote: expected an object"},
        {R"({"result":"done"})", "remote.result"},
        {R"({"status":"ok"})", "remote.status"},
        {R"({"status":1})", "remote.status"},
        {R"({"values":[1]})", "remote.values: expected an object"},
        {R"({"values":{"a":null}})", "remote.values.a"},
        {R"({"throttle_seconds":-1})", "remote.throttle_seconds"},
        {R"({"colour":"red"})", "unknown member \"colour\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RemoteConfigScript::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace strata
