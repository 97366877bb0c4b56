#pragma once
// A preset outcome for every fetch, for tests and the headless driver: how the task ends, what
// the status reads and which values came. The default is a first launch without network.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/remoteconfig/RemoteConfigService.h"

namespace strata {

enum class ScriptedFetchStatus { Success, Throttled, Error, Other, Pending };

struct RemoteConfigScript {
    FetchTaskStatus result = FetchTaskStatus::Completed;
    ScriptedFetchStatus status = ScriptedFetchStatus::Error;
    // With Success these are what the fetch brings (current after Activate). With any other
    // status they stand for values activated on an earlier launch: current from the start.
    std::map<std::string, std::string> values;
    // A throttled fetch blocks fetching for this long after it.
    double throttleSeconds = 3600.0;

    // {"result": "completed"|"cancelled"|"faulted", "status": "success"|"throttled"|"error"|"other"|
    // "pending", "values": {key: text}, "throttle_seconds": number}, every member optional.
    // Numbers among the values are taken as their text. nullopt, with the reason in *error, for
    // anything else.
    static std::optional<RemoteConfigScript> FromJson(const nlohmann::json& j, std::string* error = nullptr);
};

}  // namespace strata
