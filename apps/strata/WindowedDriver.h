#pragma once
// The automation protocol with a real window: the headless driver's commands, frames drawn as
// they run, and two commands of the desktop's own:
//   {"cmd":"screenshot","path":"out.png"}  ->  {"ok":true,"path":...,"width":w,"height":h}
//   {"cmd":"house_ad"}  ->  {"ok":true,"showing":b,"canClose":b,"secondsLeft":s,"close":{x,y,width,height}}
//     (the card's close control in the pixels `touch` takes, origin bottom-left)
// While the house ad's card is up it covers the game, as on a device: `touch` fingers reach the
// card (a finger lifted on its close control closes the ad, elsewhere on it clicks the ad) and
// not the game below.
#include "apps/client/FrameDrawer.h"
#include "apps/client/HouseAdCard.h"
#include "apps/strata/WindowedApp.h"
#include "automation/AutomationDriver.h"
#include "platform/sdl/SdlWindow.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace strata {

class WindowedDriver {
public:
    WindowedDriver(AutomationDriver& driver, WindowedApp& app, SdlWindow& window, FrameDrawer& drawer);

    // One line in; the answer line, or nothing for a blank line.
    std::optional<std::string> HandleLine(std::string_view line);
    // Answers each line, flushing after each, until the input ends; then quits a running app.
    void Run(std::istream& in, std::ostream& out);

private:
    nlohmann::json Screenshot(const nlohmann::json& command);
    nlohmann::json HouseAd() const;
    // A `touch` while the card is up; nothing when the card is not up (the game takes it).
    std::optional<nlohmann::json> TouchOnCard(const nlohmann::json& command);

    AutomationDriver& _driver;
    WindowedApp& _app;
    SdlWindow& _window;
    FrameDrawer& _drawer;
    HouseAdTaps _adTaps;
    std::map<int, glm::vec2> _fingersOnCard;  // framebuffer pixels, y down
};

}  // namespace strata
