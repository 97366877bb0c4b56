#pragma once
// The crash reporter that needs no account: lines go to the game's log as warnings and stay in
// memory for tests. Safe to use from any thread.
#include <mutex>
#include <string>
#include <vector>

#include "services/analytics/CrashReporter.h"

namespace strata {

class LocalCrashReporter final : public CrashReporter {
public:
    void LogLine(const std::string& text) override;
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace strata
