/*
 * Sits between a line stream and the headless driver: Run reads lines, HandleLine answers
 * screenshot commands itself and passes the rest to the driver unchanged. A screenshot is drawn
 * from the host's current engine at the window's drawable size and written by the frame drawer, so
 * it needs the window's GL context current.
 */
#include "apps/strata/AutomationSession.h"

#include <istream>
#include <ostream>

namespace strata {

using Json = nlohmann::json;

AutomationSession::AutomationSession(SimDriver& driver, WindowedHost& host, SdlWindow& window, FrameDrawer& drawer)
    : _driver(driver), _host(host), _window(window), _drawer(drawer) {}

std::optional<std::string> AutomationSession::HandleLine(std::string_view line) {
    // Only a well-formed screenshot command is ours; everything else, malformed lines included,
    // gets the driver's answer.
    Json command = Json::parse(line.begin(), line.end(), nullptr, false);
    // With exceptions off, a malformed line parses to a discarded value, which must be ruled out
    // before any key is looked up.
    if (command.is_discarded() || !command.is_object()) return _driver.HandleLine(line);
    // Named as the driver names commands: "cmd", else "command"; an "id" comes back with the answer.
    const Json name = command.contains("cmd") ? command["cmd"] : command.value("command", Json());
    // "cmd" wins when both keys are present. A name that is not a text, as in {"cmd":5}, simply
    // compares unequal and goes to the driver.
    if (name != "screenshot") return _driver.HandleLine(line);
    Json answer = Screenshot(command);
    // Copied whatever its JSON type, and onto failures too, so a caller can match each answer to
    // its command.
    if (command.contains("id")) answer["id"] = command["id"];
    return SimDriver::Dump(answer);
}

Json AutomationSession::Screenshot(const Json& command) {
    auto fail = [](const std::string& error) { return Json{{"ok", false}, {"error", error}}; };
    const Json path = command.value("path", Json());
    if (!path.is_string() || path.get<std::string>().empty()) return fail("\"path\" must be a non-empty text");
    const std::string file = path.get<std::string>();
    // The length test comes first because size() - 4 would wrap round on a shorter name. For
    // "a.png" the comparison starts at index 1; "a.PNG" is refused, as case counts.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) return fail("\"path\" must name a .png file");
    const glm::ivec2 size = _window.DrawableSize();
    std::string error;
    if (!_drawer.SaveScreenshot(_host.engine(), size, file, error)) return fail(error);
    return Json{{"ok", true}, {"path", file}, {"width", size.x}, {"height", size.y}};
}

void AutomationSession::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (auto answer = HandleLine(line)) {
            out << *answer << '\n';
            out.flush();
        }
    }
    _driver.EndOfInput();
}

}  // namespace strata
