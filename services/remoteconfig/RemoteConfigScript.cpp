/*
 * Turns a JSON object into a RemoteConfigScript, starting from the struct's defaults and
 * overwriting one member at a time. The first wrong or unknown member ends the parse through Fail,
 * so a caller gets a whole script or none. Members come in key order, so of two mistakes the
 * alphabetically first is reported.
 */
#include "services/remoteconfig/RemoteConfigScript.h"

#include <cmath>

namespace strata {

namespace {

// error may be null; it is written only on failure, so a success leaves the caller's text as it
// was.
std::optional<RemoteConfigScript> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<RemoteConfigScript> RemoteConfigScript::FromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) return Fail(error, "remote: expected an object");
    RemoteConfigScript script;
    for (const auto& [name, member] : j.items()) {
        if (name == "result") {
            // A member that isn't a string compares unequal to each name and so ends in the error
            // branch.
            if (member == "completed") script.result = FetchTaskStatus::Completed;
            else if (member == "cancelled") script.result = FetchTaskStatus::Cancelled;
            else if (member == "faulted") script.result = FetchTaskStatus::Faulted;
            else return Fail(error, "remote.result: expected \"completed\", \"cancelled\" or \"faulted\"");
        } else if (name == "status") {
            if (member == "success") script.status = ScriptedFetchStatus::Success;
            else if (member == "throttled") script.status = ScriptedFetchStatus::Throttled;
            else if (member == "error") script.status = ScriptedFetchStatus::Error;
            else if (member == "other") script.status = ScriptedFetchStatus::Other;
            else if (member == "pending") script.status = ScriptedFetchStatus::Pending;
            else
                return Fail(error,
                            "remote.status: expected \"success\", \"throttled\", \"error\", \"other\" or \"pending\"");
        } else if (name == "values") {
            if (!member.is_object()) return Fail(error, "remote.values: expected an object");
            for (const auto& [key, value] : member.items()) {
                auto remote = RemoteValueFromJson(value);
                if (!remote) return Fail(error, "remote.values." + key + ": expected a text or a number");
                // Formatted now, so a fractional number keeps the culture in force at parsing,
                // while numbers from a source are formatted at each read.
                script.values[key] = RemoteValueText(*remote);
            }
        } else if (name == "throttle_seconds") {
            // The type test comes first because get<double> throws on a text. 0 passes, -1
            // doesn't, and the negated comparison refuses NaN too.
            if (!member.is_number() || !(member.get<double>() >= 0.0) || !std::isfinite(member.get<double>()))
                return Fail(error, "remote.throttle_seconds: expected a number of seconds, 0 or more");
            script.throttleSeconds = member.get<double>();
        } else {
            return Fail(error, "remote: unknown member \"" + name + "\"");
        }
    }
    return script;
}

}  // namespace strata
