/*
 * Numbers each event, writes it as a JSON line if there is a writer, then queues it in memory. One
 * mutex covers all three steps, so the file and the queue share one order. Readers select by
 * number, not position, because old records drop off the front.
 */
#include "services/analytics/AnalyticsLog.h"

#include "engine/log/Debug.h"

namespace strata {

AnalyticsLog::AnalyticsLog(std::shared_ptr<JsonLineWriter> writer, std::size_t capacity)
    : _writer(std::move(writer)), _capacity(capacity > 0 ? capacity : 1) {}

std::int64_t AnalyticsLog::Record(AnalyticsChannel channel, const std::string& name, const AnalyticsParams& params) {
    std::lock_guard lock(_mutex);
    AnalyticsRecord record{_next++, channel, name, params};
    // WriteLine runs with the mutex held, so a writer that called back into this log would
    // deadlock.
    if (_writer) {
        // Names come from game code; a broken byte must not cost the whole line.
        std::string line = ToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!_writer->WriteLine(line)) {
            // Warns once per streak of failures; a write that succeeds re-arms the warning.
            if (!_writeFailed)
                Debug::LogWarning("Analytics: could not write the event file; events are kept in memory only");
            _writeFailed = true;
        } else {
            _writeFailed = false;
        }
    }
    _records.push_back(std::move(record));
    while (_records.size() > _capacity) _records.pop_front();
    // _next has already moved on, so the first call returns 0.
    return _next - 1;
}

std::vector<AnalyticsRecord> AnalyticsLog::Since(std::int64_t index) const {
    std::lock_guard lock(_mutex);
    std::vector<AnalyticsRecord> out;
    for (const auto& record : _records)
        if (record.i >= index) out.push_back(record);
    return out;
}

std::int64_t AnalyticsLog::Next() const {
    std::lock_guard lock(_mutex);
    return _next;
}

nlohmann::ordered_json AnalyticsLog::ToJson(const AnalyticsRecord& record) {
    nlohmann::ordered_json j;
    j["i"] = record.i;
    j["service"] = AnalyticsChannelName(record.channel);
    j["name"] = record.name;
    j["params"] = AnalyticsParamsToJson(record.params);
    return j;
}

nlohmann::json AnalyticsLog::Report(std::int64_t index) const {
    nlohmann::json events = nlohmann::json::array();
    std::int64_t next = 0;
    {
        std::lock_guard lock(_mutex);
        for (const auto& record : _records)
            if (record.i >= index) events.push_back(nlohmann::json(ToJson(record)));
        // Taken under the same lock as the events, so passing `next` back as the index repeats no
        // record.
        next = _next;
    }
    return {{"events", std::move(events)}, {"next", next}};
}

}  // namespace strata
