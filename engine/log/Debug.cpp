/*
 * Passes each log line to the installed sinks and implements two of them, one printing to stderr
 * and one keeping recent lines in memory. A single mutex guards the sink list and stays locked
 * while sinks write, so a sink must not log or change the sinks from its own Write. The ring has a
 * second lock because its readers do not come through Debug.
 */
#include "engine/log/Debug.h"

#include <algorithm>
#include <cstdio>

namespace strata {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void StderrSink::Write(LogLevel level, std::string_view text) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a zero, so its length is passed as the precision, which printf
    // takes as an int.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void RingSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back(LogLine{_next++, level, std::string(text)});
    while (_lines.size() > _capacity) _lines.pop_front();
}

std::vector<LogLine> RingSink::Since(std::int64_t index) const {
    std::lock_guard lock(_mutex);
    std::vector<LogLine> out;
    for (const auto& line : _lines)
        if (line.index >= index) out.push_back(line);
    return out;
}

std::int64_t RingSink::Next() const {
    std::lock_guard lock(_mutex);
    return _next;
}

// Compares whole lines; a part of a line is not found.
bool RingSink::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; });
}

void RingSink::Clear() {
    std::lock_guard lock(_mutex);
    // _next is kept, so an index a reader saved earlier still works with Since.
    _lines.clear();
}

std::mutex& Debug::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::shared_ptr<LogSink>>& Debug::Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}

void Debug::Write(LogLevel level, std::string_view text) {
    // Lines may come from a service thread; sinks see them one at a time.
    std::lock_guard lock(Mutex());
    for (auto& sink : Sinks()) sink->Write(level, text);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Mutex());
    Sinks().push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(Mutex());
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Debug::ClearSinks() {
    std::lock_guard lock(Mutex());
    Sinks().clear();
}

}  // namespace strata
