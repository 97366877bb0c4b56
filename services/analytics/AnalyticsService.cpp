/*
 * Gives analytics channels and statuses their fixed words and turns event parameters into a JSON
 * object. AnalyticsLog builds its records from the channel words and the parameters.
 */
#include "services/analytics/AnalyticsService.h"

namespace strata {

const char* AnalyticsChannelName(AnalyticsChannel channel) {
    switch (channel) {
        case AnalyticsChannel::AppEvents: return "app_events";
        case AnalyticsChannel::Analytics: return "analytics";
        case AnalyticsChannel::Engine: return "engine";
    }
    return "analytics";
}

const char* AnalyticsStatusName(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Available: return "available";
        case AnalyticsStatus::Missing: return "missing";
        case AnalyticsStatus::Disabled: return "disabled";
        case AnalyticsStatus::UpdateRequired: return "update_required";
        case AnalyticsStatus::Other: return "other";
    }
    return "other";
}

std::optional<AnalyticsStatus> AnalyticsStatusFromName(std::string_view name) {
    // Compares against AnalyticsStatusName(), so each word is spelled in one place. A new status
    // must join this list too, or its name gives nullopt.
    for (auto status : {AnalyticsStatus::Available, AnalyticsStatus::Missing, AnalyticsStatus::Disabled,
                        AnalyticsStatus::UpdateRequired, AnalyticsStatus::Other})
        if (name == AnalyticsStatusName(status)) return status;
    return std::nullopt;
}

nlohmann::json AnalyticsParamsToJson(const AnalyticsParams& params) {
    // Starts as an object, so an event without parameters gives {} and not null.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, value] : params) {
        const std::string& key = name;  // clang 14 cannot capture a structured binding
        // Visiting the variant stores each value under its own type, so a number is not turned
        // into text.
        std::visit([&j, &key](const auto& v) { j[key] = v; }, value);
    }
    return j;
}

}  // namespace strata
