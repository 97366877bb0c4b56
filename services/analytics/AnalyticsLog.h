#pragma once
// What the local analytics services were sent, in order: one list for all three services,
// numbered from 0 over the whole run, kept in memory for tests and the automation driver and
// written as one JSON line per event (`analytics.jsonl` in the data directory):
//   {"i": 0, "service": "app_events", "name": "app_launch", "params": {}}
// Safe to use from any thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsService.h"
#include "services/analytics/JsonLineWriter.h"

namespace strata {

struct AnalyticsRecord {
    std::int64_t i = 0;
    AnalyticsChannel channel = AnalyticsChannel::Analytics;
    std::string name;
    AnalyticsParams params;
};

class AnalyticsLog {
public:
    // Without a writer the events are kept in memory only. The memory list keeps the newest
    // `capacity` events; numbering goes on regardless.
    explicit AnalyticsLog(std::shared_ptr<JsonLineWriter> writer = nullptr, std::size_t capacity = 100000);

    std::int64_t Record(AnalyticsChannel channel, const std::string& name, const AnalyticsParams& params);
    std::vector<AnalyticsRecord> Since(std::int64_t index) const;
    std::int64_t Next() const;

    static nlohmann::ordered_json ToJson(const AnalyticsRecord& record);
    // {"events": [records from `index` on], "next": n}, as the driver's `analytics` answers.
    nlohmann::json Report(std::int64_t index) const;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<JsonLineWriter> _writer;
    std::size_t _capacity;
    std::deque<AnalyticsRecord> _records;
    std::int64_t _next = 0;
    bool _writeFailed = false;
};

}  // namespace strata
