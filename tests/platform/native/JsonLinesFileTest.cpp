/*
 * Checks the file that services write their records to, one JSON object per line. Analytics and
 * attribution write through it first, then the tests use the file directly for a cut-off line, for
 * lines it refuses and for a path it cannot open. The results are judged by reading the file back
 * and splitting it at its line breaks.
 */
#include "platform/native/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsLog.h"
#include "services/attribution/LocalAttribution.h"
#include "tests/platform/native/TempDir.h"

namespace strata {
namespace {

// The line break at the end of the text does not add an empty last line, while a last line without
// a break is still returned.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every line of the file is one JSON object, and the file ends with a line break.
void ExpectOneObjectPerLine(const std::string& text) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    for (const auto& line : Lines(text)) {
        // With exceptions turned off, a line that does not parse gives a discarded value, which is
        // no object, so the check below fails and prints the line.
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object()) << line;
    }
}

TEST(JsonLinesFileTest, ServicesWriteOneObjectPerLineAndLaterRunsAppend) {
    test::TempDir dir;
    std::string path = dir.File("analytics.jsonl");
    {
        AnalyticsLog log(std::make_shared<JsonLinesFile>(path));
        log.Record(AnalyticsChannel::AppEvents, "app_launch", {});
        log.Record(AnalyticsChannel::Analytics, "level_achieved", {{"level", std::int64_t{5}}});
    }
    {
        AnalyticsLog log(std::make_shared<JsonLinesFile>(path));
        // The line breaks in the name and the parameter have to be escaped in the JSON. Written
        // raw, they would split this record over several lines.
        log.Record(AnalyticsChannel::Engine, "text with\nline break", {{"placement", "a\nb"}});
    }
    std::string text = test::ReadBytes(path);
    ExpectOneObjectPerLine(text);
    auto lines = Lines(text);
    // Two records from the first log and one from the second: opening the file again keeps what
    // was there.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "text with\nline break");

    std::string calls = dir.File("attribution.jsonl");
    auto attribution = LocalAttribution::Create(std::make_shared<JsonLinesFile>(calls));
    attribution->HandleFor("K")->Connect();
    ExpectOneObjectPerLine(test::ReadBytes(calls));
    EXPECT_EQ(Lines(test::ReadBytes(calls)).size(), 2u);
}

TEST(JsonLinesFileTest, ALineCutOffByACrashIsClosedBeforeTheNextObject) {
    test::TempDir dir;
    std::string path = dir.File("analytics.jsonl");
    // The second line stops in the middle and has no line break, as if the program had ended while
    // writing it.
    test::WriteBytes(path, "{\"i\":0,\"service\":\"engine\"}\n{\"i\":1,\"serv");
    JsonLinesFile file(path);
    ASSERT_TRUE(file.WriteLine(R"({"i":0,"service":"app_events"})"));
    ASSERT_TRUE(file.WriteLine(R"({"i":1,"service":"app_events"})"));
    auto lines = Lines(test::ReadBytes(path));
    // The cut-off line stays as it is but gets a line of its own, so it does not spoil the first
    // new object.
    EXPECT_EQ(lines,
              (std::vector<std::string>{R"({"i":0,"service":"engine"})", R"({"i":1,"serv)",
                                        R"({"i":0,"service":"app_events"})", R"({"i":1,"service":"app_events"})"}));
}

TEST(JsonLinesFileTest, RefusesALineThatWouldSplitAndAFileThatCannotBeOpened) {
    test::TempDir dir;
    JsonLinesFile file(dir.File("analytics.jsonl"));
    // Both a line feed and a carriage return are refused, and the file stays empty: nothing is
    // written of a refused line.
    EXPECT_FALSE(file.WriteLine("{\"a\":1}\n{\"b\":2}"));
    EXPECT_FALSE(file.WriteLine("{\"a\":1}\r"));
    EXPECT_TRUE(test::ReadBytes(dir.File("analytics.jsonl")).empty());

    // With no file behind it, WriteLine reports failure instead of throwing.
    JsonLinesFile nowhere(dir.File("missing-folder/analytics.jsonl"));
    EXPECT_FALSE(nowhere.WriteLine("{}"));
}

}  // namespace
}  // namespace strata
