#pragma once
// The automation protocol with a real window: the headless driver's commands, frames drawn as
// they run, and one command of the desktop's own:
//   {"cmd":"screenshot","path":"out.png"}  ->  {"ok":true,"path":...,"width":w,"height":h}
#include "apps/client/FrameDrawer.h"
#include "apps/strata/WindowedHost.h"
#include "platform/headless/SimDriver.h"
#include "platform/sdl/SdlWindow.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace strata {

class AutomationSession {
public:
    AutomationSession(SimDriver& driver, WindowedHost& host, SdlWindow& window, FrameDrawer& drawer);

    // One line in; the answer line, or nothing for a blank line.
    std::optional<std::string> HandleLine(std::string_view line);
    // Answers each line, flushing after each, until the input ends; then quits a running app.
    void Run(std::istream& in, std::ostream& out);

private:
    nlohmann::json Screenshot(const nlohmann::json& command);

    SimDriver& _driver;
    WindowedHost& _host;
    SdlWindow& _window;
    FrameDrawer& _drawer;
};

}  // namespace strata
