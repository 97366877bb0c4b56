/*
 * Declares the log's front end, the sink interface and two sinks. Sinks are held by shared
 * pointer, so whoever installs a RingSink can keep its own pointer and read back what was logged.
 */
#pragma once
// The game's log: plain lines to whatever sinks the app installs.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace strata {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    // The text is a view of the caller's string; a sink that keeps lines must copy it, as RingSink
    // does.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

struct LogLine {
    std::int64_t index = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Keeps the last lines in memory, numbered from 0 over the whole run, for tests and the driver.
class RingSink final : public LogSink {
public:
    explicit RingSink(std::size_t capacity = 20000) : _capacity(capacity) {}
    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogLine> Since(std::int64_t index) const;
    // The index the next line will get. Saved before an action and given to Since afterwards, it
    // selects the lines written from then on, as far as the ring still holds them.
    std::int64_t Next() const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex _mutex;
    std::size_t _capacity;
    std::deque<LogLine> _lines;
    std::int64_t _next = 0;
};

class Debug {
public:
    static void Log(std::string_view text) { Write(LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();

private:
    static std::mutex& Mutex();
    static std::vector<std::shared_ptr<LogSink>>& Sinks();
};

}  // namespace strata
