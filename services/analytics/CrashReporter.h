#pragma once
// The crash-reporting service's log: lines kept with the next crash report, for the failures
// the game survives but wants to hear about.
#include <string>

namespace strata {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void LogLine(const std::string& text) = 0;
};

}  // namespace strata
