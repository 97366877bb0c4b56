/*
 * Stores each line under the mutex and logs it after release, so logging does not hold up readers
 * of Lines().
 */
#include "services/analytics/LocalCrashReporter.h"

#include "engine/log/Debug.h"

namespace strata {

void LocalCrashReporter::LogLine(const std::string& text) {
    {
        std::lock_guard lock(_mutex);
        _lines.push_back(text);
    }
    Debug::LogWarning("Crash report: " + text);
}

std::vector<std::string> LocalCrashReporter::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

}  // namespace strata
