/*
 * Appends log lines to a file, and drops them silently once the stream has failed.
 */
#include "platform/native/FileSink.h"

namespace strata {

FileSink::FileSink(const std::string& path) : _out(path, std::ios::app) {}

void FileSink::Write(LogLevel level, std::string_view text) {
    if (!_out) return;
    _out << '[' << LogLevelName(level) << "] " << text << '\n';
    _out.flush();
}

}  // namespace strata
