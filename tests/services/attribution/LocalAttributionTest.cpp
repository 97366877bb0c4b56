#include "services/attribution/LocalAttribution.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"

namespace strata {
namespace {

class MemoryLines final : public JsonLineWriter {
public:
    bool WriteLine(std::string_view line) override {
        lines.emplace_back(line);
        return true;
    }
    std::vector<std::string> lines;
};

TEST(LocalAttributionTest, RecordsEveryCallInOrderWithoutTheKey) {
    auto log = std::make_shared<RingSink>();
    Debug::AddSink(log);
    auto lines = std::make_shared<MemoryLines>();
    auto service = LocalAttribution::Create(lines);
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

    auto handle = service->HandleFor(key);
    handle->OptIn();
    handle->Connect();
    service->HandleFor("")->SendEvent("tutorial_done");
    handle->SendEvent("level", "10");
    Debug::RemoveSink(log);

    EXPECT_EQ(lines->lines, (std::vector<std::string>{
                                R"({"i":0,"op":"handle","args":["key set"]})",
                                R"({"i":1,"op":"opt_in","args":[]})",
                                R"({"i":2,"op":"connect","args":[]})",
                                R"({"i":3,"op":"handle","args":["no key"]})",
                                R"({"i":4,"op":"event","args":["tutorial_done"]})",
                                R"({"i":5,"op":"event","args":["level","10"]})",
                            }));
    nlohmann::json report = service->Report(4);
    EXPECT_EQ(report["next"], 6);
    EXPECT_EQ(report["calls"], nlohmann::json::parse(R"([{"i":4,"op":"event","args":["tutorial_done"]},
                                                         {"i":5,"op":"event","args":["level","10"]}])"));
    for (const auto& line : log->Since(0)) EXPECT_EQ(line.text.find(key), std::string::npos);
}

TEST(LocalAttributionTest, AHandleOutlivesItsServiceVariable) {
    std::shared_ptr<AttributionHandle> handle;
    std::shared_ptr<LocalAttribution> service = LocalAttribution::Create();
    std::weak_ptr<LocalAttribution> weak = service;
    handle = service->HandleFor("K");
    service.reset();
    handle->Connect();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->Since(0).back().op, "connect");
}

}  // namespace
}  // namespace strata
