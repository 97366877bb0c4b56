/*
 * Turns every request made of the service or its handles into a numbered call record. HandleFor
 * records the request and returns a handle whose methods all lead back to Record, which writes the
 * JSON line and then queues the call. Handles share one service, so their calls form a single
 * sequence.
 */
#include "services/attribution/LocalAttribution.h"

#include "engine/log/Debug.h"

namespace strata {

namespace {

// Holds a strong reference, so a handle stays usable after the caller drops the service. The
// service keeps no reference back, so there is no ownership cycle.
class LocalHandle final : public AttributionHandle {
public:
    explicit LocalHandle(std::shared_ptr<LocalAttribution> service) : _service(std::move(service)) {}
    void OptIn() override { _service->Record("opt_in", {}); }
    void Connect() override { _service->Record("connect", {}); }
    void SendEvent(const std::string& name) override { _service->Record("event", {name}); }
    void SendEvent(const std::string& name, const std::string& value) override {
        _service->Record("event", {name, value});
    }

private:
    std::shared_ptr<LocalAttribution> _service;
};

}  // namespace

std::shared_ptr<LocalAttribution> LocalAttribution::Create(std::shared_ptr<JsonLineWriter> writer,
                                                           std::size_t capacity) {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<LocalAttribution>(new LocalAttribution(std::move(writer), capacity));
}

LocalAttribution::LocalAttribution(std::shared_ptr<JsonLineWriter> writer, std::size_t capacity)
    : _writer(std::move(writer)), _capacity(capacity > 0 ? capacity : 1) {}

std::shared_ptr<AttributionHandle> LocalAttribution::HandleFor(const std::string& apiKey) {
    Record("handle", {apiKey.empty() ? "no key" : "key set"});
    // shared_from_this needs a shared_ptr to own the object already, which Create ensures; without
    // one it throws.
    return std::make_shared<LocalHandle>(shared_from_this());
}

void LocalAttribution::Record(std::string op, std::vector<std::string> args) {
    std::lock_guard lock(_mutex);
    AttributionCall call{_next++, std::move(op), std::move(args)};
    if (_writer) {
        // The replace handler substitutes invalid UTF-8. The default one would throw here, after
        // the number was used but before the call was queued.
        std::string line = ToJson(call).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!_writer->WriteLine(line)) {
            if (!_writeFailed)
                Debug::LogWarning("Attribution: could not write the record file; calls are kept in memory only");
            _writeFailed = true;
        } else {
            _writeFailed = false;
        }
    }
    // Moved only now because ToJson above still reads it. With a capacity of 2, calls 0, 1 and 2
    // leave 1 and 2 in the queue.
    _calls.push_back(std::move(call));
    while (_calls.size() > _capacity) _calls.pop_front();
}

std::vector<AttributionCall> LocalAttribution::Since(std::int64_t index) const {
    std::lock_guard lock(_mutex);
    std::vector<AttributionCall> out;
    for (const auto& call : _calls)
        if (call.i >= index) out.push_back(call);
    return out;
}

std::int64_t LocalAttribution::Next() const {
    std::lock_guard lock(_mutex);
    return _next;
}

nlohmann::ordered_json LocalAttribution::ToJson(const AttributionCall& call) {
    nlohmann::ordered_json j;
    j["i"] = call.i;
    j["op"] = call.op;
    j["args"] = call.args;
    return j;
}

nlohmann::json LocalAttribution::Report(std::int64_t index) const {
    nlohmann::json calls = nlohmann::json::array();
    std::int64_t next = 0;
    {
        std::lock_guard lock(_mutex);
        // Converting to plain json sorts the keys, so reports list args, i, op, while the written
        // lines keep the order i, op, args.
        for (const auto& call : _calls)
            if (call.i >= index) calls.push_back(nlohmann::json(ToJson(call)));
        next = _next;
    }
    return {{"calls", std::move(calls)}, {"next", next}};
}

}  // namespace strata
