// Lines of the automation protocol through the whole driver and the real game: every line gets
// exactly one answer that is a JSON object with "ok", and nothing crashes or hangs.
//
// The game is launched once and kept; an input that quits it gets a fresh launch next time.
// Lines that ask for long runs are shortened first: a day of play is allowed but takes seconds,
// which would only slow the search.
#include "FuzzText.h"

#include "apps/common/HeadlessDevice.h"
#include "platform/portable/DirectoryContentSource.h"

#include <memory>

namespace {

strata::HeadlessDevice& App() {
    static strata::DirectoryContentSource content(STRATA_SOURCE_DIR "/content");
    static auto app = [] {
        strata::HeadlessDeviceOptions options;
        options.content = &content;
        return std::make_unique<strata::HeadlessDevice>(std::move(options));
    }();
    return *app;
}

// At most two seconds of frames per command, at most 60 frames a second.
std::string Shortened(std::string_view line) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return std::string(line);
    for (const char* key : {"seconds", "timeout"})
        if (auto it = j.find(key); it != j.end() && it->is_number() && it->get<double>() > 2.0) *it = 2.0;
    if (auto options = j.find("options"); options != j.end() && options->is_object())
        if (auto rate = options->find("frame_rate");
            rate != options->end() && rate->is_number() && rate->get<double>() > 60.0)
            *rate = 60.0;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    HeadlessDevice& app = App();
    if (!app.driver().context().app().IsRunning()) app.driver().HandleLine(R"({"cmd": "launch"})");
    std::string_view input = fuzz::Text(data, size);
    int lines = 0;
    while (!input.empty() && lines++ < 8) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        auto answer = app.driver().HandleLine(Shortened(line));
        if (!answer) continue;
        nlohmann::json parsed = nlohmann::json::parse(*answer, nullptr, false);
        fuzz::Require(parsed.is_object() && parsed.contains("ok") && parsed["ok"].is_boolean());
    }
    return 0;
}
