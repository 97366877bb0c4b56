#pragma once
// Analytics: play events by name with named parameters. The game talks to three services of
// this shape (an app-event service, an analytics service and the engine's own analytics); each
// uses the part it needs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace strata {

enum class AnalyticsChannel { AppEvents, Analytics, Engine };
const char* AnalyticsChannelName(AnalyticsChannel channel);  // "app_events", "analytics", "engine"

// The answer of the readiness check: all a service needs is there, or why not.
enum class AnalyticsStatus { Available, Missing, Disabled, UpdateRequired, Other };
const char* AnalyticsStatusName(
    AnalyticsStatus status);  // "available", "missing", "disabled", "update_required", "other"
std::optional<AnalyticsStatus> AnalyticsStatusFromName(std::string_view name);

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;
nlohmann::json AnalyticsParamsToJson(const AnalyticsParams& params);

using ReadinessCallback = std::function<void(AnalyticsStatus)>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Starts the service without waiting for an answer.
    virtual void Start() = 0;
    virtual bool IsInitialized() const = 0;
    // Checks that everything the service needs is there. `answer` runs once, later, and may
    // run on another thread: hand the result to the main thread before touching game state.
    // A service that cannot tell may never answer.
    virtual void CheckReadiness(ReadinessCallback answer) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
    // Debug builds have the service log what it does.
    virtual void SetDebugLogging(bool enabled) = 0;
};

}  // namespace strata
