/*
 * Sends command lines to the automation driver and checks the JSON that comes back: refusals of
 * bad input, the echoed id, a whole session over text streams, log lines, and the services' state
 * before a launch. Most tests send one line at a time; the session test hands the driver an input
 * and an output stream and lets it run to the end of the input. The rule throughout is that a bad
 * line costs one answer with ok set to false and leaves the game and the session as they were.
 */
#include "SimFixture.h"

#include "engine/log/Debug.h"

#include <sstream>

using namespace strata;
using namespace strata::test;
using Json = nlohmann::json;

namespace {

class ProtocolTest : public SimTest {};

TEST_F(ProtocolTest, BadLinesGetAClearRefusalAndTheSessionGoesOn) {
    struct Case {
        // An owning string and not a plain pointer, because one line is put together at run time
        // from 400 digits.
        std::string line;
        const char* says;
    };
    // These go out before any launch, so run and quit are refused for lack of a running game.
    // Faulty launch options must be refused before the game starts, since the Launch() after the
    // loop needs it not to be running. Two limits differ in kind: 1e400 is above the largest
    // double, about 1.8e308, and fails while the line is being read, whereas 1e300 is a good
    // double that the clock command itself turns down.
    const Case cases[] = {
        {"hello", "not JSON"},
        {"{\"cmd\": \"launch\"", "not JSON"},
        {"[1, 2]", "must be a JSON object"},
        {"\"launch\"", "must be a JSON object"},
        {"{}", "no \"cmd\""},
        {R"({"cmd": 5})", "\"cmd\" must be a text"},
        {R"({"cmd": "dance"})", "unknown command 'dance'"},
        {R"({"cmd": "run", "seconds": 1})", "not running"},
        {R"({"cmd": "quit"})", "not running"},
        {R"({"cmd": "launch", "options": 3})", "\"options\" must be an object"},
        {R"({"cmd": "launch", "options": {"frame_rate": 0}})", "\"frame_rate\" must be a number greater than 0"},
        {R"({"cmd": "launch", "options": {"region": "USA"}})", "two-letter"},
        {R"({"cmd": "launch", "options": {"consent": "maybe"}})", "\"consent\""},
        {R"({"cmd": "launch", "options": {"seed": -2}})", "\"seed\""},
        {R"({"cmd": "launch", "options": {"sede": 2}})", "no member \"sede\""},
        {R"({"cmd": "launch", "options": {"ads": {"fill": "yes"}}})", "\"fill\" must be true or false"},
        {R"({"cmd": "launch", "options": {"analytics": {"answer_frames": -1}}})", "\"answer_frames\""},
        {R"({"cmd": "launch", "options": {"remote": {"status": "nope"}}})", "remote.status"},
        {R"({"cmd": "launch", "options": {"utc_offset_minutes": 5000}})", "\"utc_offset_minutes\""},
        {R"({"cmd": "clock", "set": "yesterday"})", "form \"O\""},
        {R"({"cmd": "clock", "advance": 1, "set": "2026-01-01T00:00:00Z"})", "not both"},
        {R"({"cmd": "prefs_set", "key": "a", "type": "int", "value": 1.5})", "whole number"},
        {R"({"cmd": "prefs_set", "key": "a", "type": "int", "value": 3000000000})", "32 bits"},
        {R"({"cmd": "prefs_set", "key": "a", "type": "bool", "value": true})", "\"type\""},
        {R"({"cmd": "prefs_delete"})", "either \"key\" or \"all\""},
        {R"({"cmd": "log", "since": -1})", "\"since\""},
        {R"({"cmd": "ads", "action": "dance"})", "\"action\""},
        {R"({"cmd": "ads", "action": "finish", "reward": true})", "no ad is on screen"},
        // Numbers past the range of a double fail in the JSON reader itself.
        {R"({"cmd": "run", "seconds": 1e400})", "beyond the range of a double"},
        {R"({"cmd": "run", "seconds": -1e400})", "beyond the range of a double"},
        {R"({"cmd": "run", "seconds": )" + std::string(400, '9') + "}", "beyond the range of a double"},
        {R"({"cmd": "clock", "advance": 1e300})", "\"advance\" must be within"},
        {R"({"cmd": "clock", "advance": -1e15})", "\"advance\" must be within"},
    };
    for (const auto& c : cases) {
        Json answer = Send(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        // The next check takes the error out as text, which would throw if it were anything else,
        // so the test stops here first.
        ASSERT_TRUE(answer["error"].is_string()) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos)
            << c.line << " -> " << answer["error"];
    }
    Launch();
    // With the game running, the arguments themselves are put to the test. The length limit of
    // 86400 seconds is one day, and 86400.5 lies just past it. A run_until on a field that does
    // not exist is refused for its path and does not wait out its timeout.
    const Case running[] = {
        {R"({"cmd": "launch"})", "already running"},
        {R"({"cmd": "run", "seconds": -1})", "greater than 0"},
        {R"({"cmd": "run", "seconds": "1"})", "\"seconds\" must be a number"},
        {R"({"cmd": "run"})", "\"seconds\" is missing"},
        {R"({"cmd": "get"})", "\"path\" is missing"},
        {R"({"cmd": "get", "path": "Probe.nope"})", "no field 'nope'"},
        {R"({"cmd": "set", "path": "Probe.count"})", "\"value\" is missing"},
        {R"({"cmd": "call", "path": "Probe.Add", "args": 3})", "\"args\" must be an array"},
        {R"({"cmd": "find", "type": "Nope"})", "unknown type 'Nope'"},
        {R"({"cmd": "tree", "root": "/Launch/Nobody"})", "no object"},
        {R"({"cmd": "app", "event": "sleep"})", "\"event\""},
        {R"({"cmd": "run_until", "path": "Probe.nope", "equals": 1, "timeout": 1})", "no field"},
        {R"({"cmd": "run_until", "path": "Probe.count", "equals": 1})", "\"timeout\" is missing"},
        {R"({"cmd": "touch", "touches": [{"id": 0, "x": 1, "y": 2, "phase": "Down"}]})", "\"phase\""},
        // Lengths that would overflow the frame count or hold the session for ever.
        {R"({"cmd": "run", "seconds": 1e18})", "at most 86400"},
        {R"({"cmd": "run", "seconds": 86400.5})", "at most 86400"},
        {R"({"cmd": "run_until", "path": "Probe.count", "equals": 1, "timeout": 1e18})", "at most 86400"},
        {R"({"cmd": "set", "path": "Probe.count", "value": 4294967296})", "from -2147483648 to 2147483647"},
        {R"({"cmd": "set", "path": "Probe.speed", "value": 1e300})", "within"},
        {R"({"cmd": "set", "path": "Time.timeScale", "value": 1e12})", "from 0 to 100"},
    };
    for (const auto& c : running) {
        Json answer = Send(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        // Falls back to an empty text when there is no error member, so a wrong answer is reported
        // with its line and does not end the test with an exception.
        EXPECT_NE(answer.value("error", "").find(c.says), std::string::npos) << c.line << " -> " << answer.dump();
    }
    EXPECT_EQ(Get("Probe.label"), "first");
    // Nothing refused changed anything: the clock, the frame count and the fields are as before.
    EXPECT_EQ(Get("Probe.count"), 0);
    EXPECT_EQ(Get("Probe.speed"), 0.1);
    EXPECT_EQ(Get("Time.timeScale"), 1);
    EXPECT_EQ(Get("Time.frameCount"), 1);
    // The refused clock line that held both an advance and a set must have applied neither.
    EXPECT_EQ(Ok({{"cmd", "clock"}})["now"], "2026-01-01T00:00:00.0000000+00:00");
}

TEST_F(ProtocolTest, CommandKeyMayBeCmdOrCommandAndAnIdComesBack) {
    Json launched = Send(R"({"command": "launch", "id": 7})");
    EXPECT_EQ(launched["ok"], true);
    // The id comes back with the type it was sent with, a number here and a text below, and
    // refusals carry it as well, so a client can match every answer to its command.
    EXPECT_EQ(launched["id"], 7);
    EXPECT_EQ(launched["scene"], "Launch");
    Json refused = Send(R"({"cmd": "nope", "id": "a"})");
    EXPECT_EQ(refused["id"], "a");
}

TEST_F(ProtocolTest, ASessionAnswersEveryLineInOrderAndQuitsAtTheEnd) {
    // The input mixes the awkward cases: a blank line, a line that is not JSON and ends in a
    // carriage return, and good commands after both, which must still be carried out.
    std::istringstream in(
        "{\"cmd\": \"launch\"}\n"
        "\n"
        "not json\r\n"
        "{\"cmd\": \"run\", \"seconds\": 0.5}\n"
        "{\"cmd\": \"get\", \"path\": \"Probe.label\"}\n");
    std::ostringstream out;
    App().driver().Run(in, out);
    std::istringstream lines(out.str());
    std::vector<Json> answers;
    // Splitting the output by lines and parsing each one also checks that an answer does not
    // spread over several lines.
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    ASSERT_EQ(answers.size(), 4u);  // the blank line gets none
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["ok"], false);
    // Half a second at the simulated 30 frames a second makes 15 frames.
    EXPECT_EQ(answers[2]["frames"], 15);
    EXPECT_EQ(answers[3]["value"], "first");
    // The end of input quit the app: the quit callbacks ran and the store was saved.
    EXPECT_FALSE(App().host().IsRunning());
    // Reads what was saved and not what is merely set in memory, so this needs both the callback
    // that writes quit_seen and the save to have happened.
    EXPECT_EQ(App().driver().context().store().Persisted().at("quit_seen").i, 1);
}

TEST_F(ProtocolTest, AnswersStayValidJsonWhateverTheGameLogs) {
    Launch();
    // Taken after the launch, so that the lines logged while starting are left out and exactly one
    // remains to be found.
    std::int64_t from = App().log().Next();
    // The byte 0xff does not occur in valid UTF-8, and the JSON library by default throws when
    // asked to write such a text.
    Debug::Log("bad byte \xff here");
    // Goes through HandleLine to get the answer as text, because the fault this guards against
    // would arise while the answer is being written out.
    auto line = App().driver().HandleLine(Json{{"cmd", "log"}, {"since", from}}.dump());
    ASSERT_TRUE(line.has_value());
    Json answer = Json::parse(*line);
    // The line must still be reported, not dropped because of its bad byte.
    ASSERT_EQ(answer["lines"].size(), 1u);
    EXPECT_EQ(answer["lines"][0]["level"], "info");
    // The next value is the number to pass as "since" in the following request: one line was
    // logged, so it moved on by one.
    EXPECT_EQ(answer["next"], from + 1);
}

TEST_F(ProtocolTest, ServicesWithoutLocalDefaultsReportNothingSent) {
    // No Launch() comes first, so these commands must answer while no game is running, with empty
    // lists and not with errors.
    EXPECT_EQ(Ok({{"cmd", "analytics"}, {"since", 0}})["events"], Json::array());
    EXPECT_EQ(Ok({{"cmd", "attribution"}})["calls"], Json::array());
    EXPECT_EQ(Ok({{"cmd", "vibrations"}})["requests"], Json::array());
    Json audio = Ok({{"cmd", "audio"}});
    EXPECT_EQ(audio["volume"], 1.0);
    EXPECT_EQ(audio["paused"], false);
    Json ads = Ok({{"cmd", "ads"}, {"action", "status"}});
    EXPECT_EQ(ads["rewarded"], "none");
    EXPECT_EQ(ads["interstitial"], "none");
    // How ads will behave can be set up ahead of the launch. Ok is used for its check that the
    // command was accepted; the effect on a later load is not tested here.
    Ok({{"cmd", "ads"}, {"action", "fill"}, {"value", false}});
    Ok({{"cmd", "ads"}, {"action", "fail_next_load"}, {"kind", "rewarded"}, {"code", 3}});
}

}  // namespace
