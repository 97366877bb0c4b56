/*
 * Sits in front of the automation driver and answers the few commands that need the window,
 * passing the other lines on untouched. HandleLine picks the command; a touch is kept back only
 * while the ad card is on screen. TouchOnCard turns the script's list of fingers into pointer
 * events for the card and remembers between calls which fingers are down and where. Run feeds it
 * line by line.
 */
#include "apps/strata/WindowedDriver.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

namespace strata {

using Json = nlohmann::json;

WindowedDriver::WindowedDriver(AutomationDriver& driver, WindowedApp& app, SdlWindow& window, FrameDrawer& drawer)
    : _driver(driver), _app(app), _window(window), _drawer(drawer) {}

std::optional<std::string> WindowedDriver::HandleLine(std::string_view line) {
    // Only a well-formed screenshot command is ours; everything else, malformed lines included,
    // gets the driver's answer.
    Json command = Json::parse(line.begin(), line.end(), nullptr, false);
    if (command.is_discarded() || !command.is_object()) return _driver.HandleLine(line);
    // Named as the driver names commands: "cmd", else "command"; an "id" comes back with the answer.
    const Json name = command.contains("cmd") ? command["cmd"] : command.value("command", Json());
    Json answer;
    if (name == "screenshot") {
        answer = Screenshot(command);
    } else if (name == "house_ad") {
        answer = HouseAd();
    } else if (name == "touch") {
        std::optional<Json> onCard = TouchOnCard(command);
        // Nothing returned means the card is not up, so the game gets the original line.
        if (!onCard) return _driver.HandleLine(line);
        answer = std::move(*onCard);
    } else {
        return _driver.HandleLine(line);
    }
    if (command.contains("id")) answer["id"] = command["id"];
    return AutomationDriver::Dump(answer);
}

Json WindowedDriver::Screenshot(const Json& command) {
    auto fail = [](const std::string& error) { return Json{{"ok", false}, {"error", error}}; };
    const Json path = command.value("path", Json());
    if (!path.is_string() || path.get<std::string>().empty()) return fail("\"path\" must be a non-empty text");
    const std::string file = path.get<std::string>();
    // The length test comes first because the subtraction would wrap round on a shorter name. The
    // ending must be lower case: "a.png" passes, "a.PNG" does not.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) return fail("\"path\" must name a .png file");
    const glm::ivec2 size = _window.DrawableSize();
    std::string error;
    if (!_drawer.SaveScreenshot(_app.engine(), size, file, error)) return fail(error);
    return Json{{"ok", true}, {"path", file}, {"width", size.x}, {"height", size.y}};
}

Json WindowedDriver::HouseAd() const {
    const AdScreenState ad = FrameDrawer::AdOnScreen();
    const glm::vec2 screen(_window.DrawableSize());
    const UiRect close = HouseAdCard::LayoutFor(screen).close;
    // The layout counts down from the top, the answer up from the bottom. On a screen 960 high, a
    // control at y 20 with height 40 is reported at y 900, its lower edge. The place is given even
    // when no ad is showing.
    return Json{
        {"ok", true},
        {"showing", ad.showing},
        {"canClose", ad.showing && ad.canClose},
        {"secondsLeft", ad.showing ? ad.secondsLeft : 0.0},
        {"close",
         {{"x", close.x}, {"y", screen.y - close.y - close.height}, {"width", close.width}, {"height", close.height}}}};
}

std::optional<Json> WindowedDriver::TouchOnCard(const Json& command) {
    const AdScreenState ad = FrameDrawer::AdOnScreen();
    // Brought up to date at each touch command, before anything else, so fingers remembered from
    // an earlier card are not carried over to a new one.
    if (_adTaps.Follow(ad.showing)) {
        _fingersOnCard.clear();
        // A finger the game held when the card came up is let go, as the card takes the screen.
        _driver.HandleLine(R"({"cmd":"touch","touches":[]})");
    }
    if (!ad.showing) {
        _fingersOnCard.clear();
        return std::nullopt;
    }
    auto fail = [](const std::string& error) { return Json{{"ok", false}, {"error", error}}; };
    const Json list = command.value("touches", Json());
    if (!list.is_array()) return fail("\"touches\" must be an array of {id, x, y, phase}");
    struct Finger {
        int id;
        glm::vec2 at;
        std::string phase;
    };
    std::vector<Finger> fingers;
    const glm::vec2 screen(_window.DrawableSize());
    // The whole list is checked before any event is sent, so a bad entry leaves the card's fingers
    // as they were.
    for (const Json& t : list) {
        if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer() || !t.contains("x") ||
            !t["x"].is_number() || !t.contains("y") || !t["y"].is_number() || !t.contains("phase") ||
            !t["phase"].is_string())
            return fail("each touch must be an object {id, x, y, phase}");
        const std::string phase = t["phase"].get<std::string>();
        if (phase != "Began" && phase != "Moved" && phase != "Stationary" && phase != "Ended")
            return fail("\"phase\" must be Began, Moved, Stationary or Ended");
        // Touches count from the bottom left; the card is laid out from the top left.
        fingers.push_back({t["id"].get<int>(), {t["x"].get<float>(), screen.y - t["y"].get<float>()}, phase});
    }
    HouseAds* ads = FrameDrawer::RunningHouseAds();
    // Reads the ad's state afresh for each event, as an earlier one in the same list may have
    // closed the ad.
    auto send = [&](WindowEventType type, int id, glm::vec2 at) {
        WindowEvent e;
        e.type = type;
        // Ids go out one higher, so the script's id 0 is finger 1.
        e.finger = id + 1;
        e.touch = true;
        e.position = at;
        _adTaps.Pointer(e, FrameDrawer::AdOnScreen(), screen, ads);
    };
    // A finger left out of this list has been lifted where it last was.
    for (auto it = _fingersOnCard.begin(); it != _fingersOnCard.end();) {
        const bool listed =
            std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == it->first; });
        if (listed) {
            ++it;
            continue;
        }
        send(WindowEventType::PointerUp, it->first, it->second);
        it = _fingersOnCard.erase(it);
    }
    // Began on a finger already down counts as a move, and a move only records the position
    // without sending an event. Moved or Ended for a finger that never began on the card does
    // nothing, so one held over from the game cannot press it.
    for (const Finger& f : fingers) {
        const bool down = _fingersOnCard.count(f.id) > 0;
        if (f.phase == "Began" && !down) {
            send(WindowEventType::PointerDown, f.id, f.at);
            _fingersOnCard[f.id] = f.at;
        } else if (f.phase == "Ended") {
            if (down) send(WindowEventType::PointerUp, f.id, f.at);
            _fingersOnCard.erase(f.id);
        } else if (down) {
            _fingersOnCard[f.id] = f.at;
        }
    }
    return Json{{"ok", true}, {"card", true}};
}

void WindowedDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (auto answer = HandleLine(line)) {
            out << *answer << '\n';
            // The script may wait for this answer before it writes its next line, so it must not
            // stay in the buffer.
            out.flush();
        }
    }
    _driver.EndOfInput();
}

}  // namespace strata
