#pragma once
// The attribution service that needs no account: it records what it is asked, numbered from 0
// over the whole run, in memory for tests and the automation driver and as one JSON line per
// call (`attribution.jsonl` in the data directory):
//   {"i": 0, "op": "handle", "args": ["key set"]}
//   {"i": 1, "op": "event", "args": ["level_up", "10"]}
// A handle request records only whether a key was given ("key set" or "no key"), never the key.
// Safe to use from any thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/JsonLineWriter.h"
#include "services/attribution/AttributionService.h"

namespace strata {

struct AttributionCall {
    std::int64_t i = 0;
    std::string op;  // "handle", "opt_in", "connect", "event"
    std::vector<std::string> args;
};

class LocalAttribution final : public AttributionService, public std::enable_shared_from_this<LocalAttribution> {
public:
    // Made through Create, as handles keep the service alive.
    static std::shared_ptr<LocalAttribution> Create(std::shared_ptr<JsonLineWriter> writer = nullptr,
                                                    std::size_t capacity = 100000);

    std::shared_ptr<AttributionHandle> HandleFor(const std::string& apiKey) override;

    std::vector<AttributionCall> Since(std::int64_t index) const;
    std::int64_t Next() const;
    static nlohmann::ordered_json ToJson(const AttributionCall& call);
    // {"calls": [calls from `index` on], "next": n}, as the driver's `attribution` answers.
    nlohmann::json Report(std::int64_t index) const;

    void Record(std::string op, std::vector<std::string> args);

private:
    LocalAttribution(std::shared_ptr<JsonLineWriter> writer, std::size_t capacity);

    mutable std::mutex _mutex;
    std::shared_ptr<JsonLineWriter> _writer;
    std::size_t _capacity;
    std::deque<AttributionCall> _calls;
    std::int64_t _next = 0;
    bool _writeFailed = false;
};

}  // namespace strata
