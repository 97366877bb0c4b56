/*
 * Turns input lines into commands and their results into answer lines. HandleLine trims and parses
 * a line, Handle finds the handler in the table the constructor filled and runs it, and Dump
 * writes the result as text. What a handler throws as a std::exception becomes an "ok": false
 * answer here, so one failed command does not end the session. The handlers work on the shared
 * CommandContext, so state such as the store and the frame rate carries over from one command to
 * the next.
 */
#include "automation/AutomationDriver.h"

#include "automation/DeviceCommands.h"
#include "automation/InputCommands.h"
#include "automation/PathError.h"
#include "automation/ReportCommands.h"
#include "automation/SaveCommands.h"
#include "automation/StateCommands.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace strata {

namespace {

// Called in the constructor's initializer list, so a null pointer throws before CommandContext can
// bind a reference to it.
DrivenApp& RequireApp(DrivenApp* app) {
    if (!app) throw std::invalid_argument("AutomationDriver needs an app to drive");
    return *app;
}

ManualWallClock& RequireClock(ManualWallClock* clock) {
    if (!clock) throw std::invalid_argument("AutomationDriver needs the device's wall clock");
    return *clock;
}

nlohmann::json Failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }

}  // namespace

AutomationDriver::AutomationDriver(AutomationDriverOptions options)
    : _context(RequireApp(options.app), RequireClock(options.clock), std::move(options.log),
               std::move(options.openStore)) {
    _context.SetLive(std::move(options.liveRefusal));
    DeviceCommands::AddTo(_commands, _context);
    StateCommands::AddTo(_commands, _context);
    InputCommands::AddTo(_commands, _context);
    ReportCommands::AddTo(_commands, _context);
    SaveCommands::AddTo(_commands, _context);
}

AutomationDriver::~AutomationDriver() = default;

// The indent of -1 keeps the answer on a single line, and line breaks inside strings are escaped;
// the one-line-per-answer protocol depends on both.
std::string AutomationDriver::Dump(const Json& answer) {
    // Game texts may hold bytes that are not UTF-8; the answer line must stay valid JSON.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

AutomationDriver::Json AutomationDriver::Handle(const Json& command) {
    // There are no members to search here, so this answer leaves early and carries no "id".
    if (!command.is_object()) return Failure("a command must be a JSON object such as {\"cmd\": \"launch\"}");
    const Json* name = nullptr;
    // "cmd" wins when both names are present: {"cmd": 5, "command": "run"} fails as not a text.
    if (auto it = command.find("cmd"); it != command.end()) name = &*it;
    else if (auto alt = command.find("command"); alt != command.end()) name = &*alt;
    Json answer;
    if (!name) answer = Failure("the command has no \"cmd\"");
    else if (!name->is_string()) answer = Failure("\"cmd\" must be a text");
    else if (const CommandHandler* handler = _commands.Find(name->get<std::string>()); !handler)
        answer = Failure("unknown command '" + name->get<std::string>() + "'");
    else {
        try {
            Json fields = (*handler)(CommandArgs(command));
            answer = Json{{"ok", true}};
            // Copied over the "ok" set above, so a handler must not return a field of that name.
            for (auto it = fields.begin(); it != fields.end(); ++it) answer[it.key()] = it.value();
        } catch (const CommandError& e) {
            answer = Failure(e.what());
        } catch (const PathError& e) {
            answer = Failure(e.what());
        } catch (const std::exception& e) {
            // CommandError is itself a std::exception, so its catch has to stand before this one
            // to keep its text free of the prefix.
            answer = Failure(std::string("the command failed: ") + e.what());
        }
    }
    // A script may number its commands; the answer carries the number back.
    if (auto id = command.find("id"); id != command.end()) answer["id"] = *id;
    return answer;
}

std::optional<std::string> AutomationDriver::HandleLine(std::string_view line) {
    // Trimming decides what counts as blank: std::getline leaves the "\r" of an empty CRLF line,
    // which would otherwise be answered as a parse error.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) return std::nullopt;
    Json command;
    try {
        command = Json::parse(line);
    } catch (const Json::parse_error& e) {
        return Dump(Failure(std::string("the line is not JSON: ") + e.what()));
    } catch (const Json::exception& e) {
        // Numbers past the range of a double (1e400, a 400-digit integer) are not refused as
        // parse errors but as out-of-range ones.
        return Dump(Failure(std::string("the line holds a number beyond the range of a double: ") + e.what()));
    }
    return Dump(Handle(command));
}

void AutomationDriver::EndOfInput() {
    // Goes straight to the app, so unlike the `quit` command it is not refused for a live app.
    if (_context.app().IsRunning()) {
        _context.app().Quit();
    }
}

void AutomationDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        // Without the flush an answer could stay buffered while the other side waits for it before
        // sending more.
        if (auto answer = HandleLine(line)) out << *answer << '\n' << std::flush;
    }
    EndOfInput();
}

}  // namespace strata
