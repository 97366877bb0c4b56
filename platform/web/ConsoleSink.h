#pragma once
// Log lines to the browser's console, each at its own level (log, warn, error).
#include "engine/log/Debug.h"

namespace strata {

class ConsoleSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

}  // namespace strata
