#pragma once
// The log as a file in the data directory: one "[level] text" line per log line, appended and
// flushed at once, so a crash keeps everything logged before it.
#include "engine/log/Debug.h"

#include <fstream>
#include <string>
#include <string_view>

namespace strata {

class FileSink final : public LogSink {
public:
    explicit FileSink(const std::string& path);
    bool IsOpen() const { return _out.is_open(); }
    void Write(LogLevel level, std::string_view text) override;

private:
    std::ofstream _out;
};

}  // namespace strata
