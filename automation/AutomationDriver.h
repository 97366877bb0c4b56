#pragma once
// The automation protocol: one JSON command per line in, exactly one JSON answer per line out,
// in order. Drives an app (through DrivenApp) on virtual clocks: frames run on virtual real time
// and the wall clock moves with them and with `clock`.
#include "automation/CommandContext.h"
#include "automation/CommandTable.h"
#include "automation/DrivenApp.h"
#include "engine/log/Debug.h"
#include "engine/time/WallClock.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace strata {

struct AutomationDriverOptions {
    DrivenApp* app = nullptr;
    ManualWallClock* clock = nullptr;
    std::shared_ptr<RingSink> log;  // what `log` reads; the app's host installs it as a sink
    // Opens the store at start and again at each launch (a database in the data folder). Empty:
    // one in-memory store for the process lifetime.
    StoreOpener openStore;
    // Set when the app runs in real time in a loop of its own (the browser's page): the driver
    // then only looks and feeds input, and the commands that step time or start and stop the
    // app answer "ok": false with this text.
    std::string liveRefusal;
};

class AutomationDriver {
public:
    using Json = nlohmann::json;

    explicit AutomationDriver(AutomationDriverOptions options);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // One line of input; the answer line, or nothing for a blank line.
    std::optional<std::string> HandleLine(std::string_view line);
    // One command; the answer always has "ok".
    Json Handle(const Json& command);
    // The end of the input: a running app quits as with `quit`.
    void EndOfInput();
    // A whole session: answers each line, flushing after each one, until the input ends.
    void Run(std::istream& in, std::ostream& out);

    CommandContext& context() { return _context; }
    static std::string Dump(const Json& answer);

    static constexpr int kProtocolVersion = 1;

private:
    CommandContext _context;
    CommandTable _commands;
};

}  // namespace strata
