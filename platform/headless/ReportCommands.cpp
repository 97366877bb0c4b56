/*
 * Answers the automation commands that inspect or edit the key-value store, read the log and
 * report on the outside services. AddTo binds each command name to a handler that takes the parsed
 * arguments and returns a JSON answer. The store and log handlers work on the shared SimContext,
 * while the service handlers hold no state and give fixed answers once their arguments pass. A
 * refused argument or request ends in a thrown CommandError, and the editing commands do their
 * checks before they change the store.
 */
#include "platform/headless/ReportCommands.h"

#include "platform/headless/ValueEncoding.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace strata {

namespace {

using Json = nlohmann::json;

Json PrefJson(const PrefValue& v) {
    Json value;
    switch (v.type) {
        case PrefType::Int: value = v.i; break;
        case PrefType::Float: value = ValueEncoding::ShortestFloat(v.f); break;
        case PrefType::String: value = v.s; break;
    }
    // The type name goes beside the value because a JSON number alone would not tell a stored int
    // from a stored float.
    return {{"type", PrefTypeName(v.type)}, {"value", value}};
}

Json PrefsCommand(SimContext& ctx, const CommandArgs& args) {
    bool persisted = args.Bool("persisted", false);
    PrefMap all = persisted ? ctx.store().Persisted() : ctx.store().All();
    Json keys = Json::object();
    for (const auto& [key, value] : all) keys[key] = PrefJson(value);
    return {{"keys", keys}};
}

PrefValue ReadPref(const CommandArgs& args) {
    std::string type = args.String("type");
    const Json& value = args.Require("value");
    if (type == "int") {
        long long v = args.Whole("value", 0);
        // The range is checked before the narrowing cast: 2147483648 is refused here, where the
        // cast would turn it into -2147483648.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw CommandError("an int value must fit in 32 bits");
        return PrefValue::Int(static_cast<std::int32_t>(v));
    }
    if (type == "float") {
        double v = args.Number("value");
        // FLT_MAX is about 3.4e38, so 1e39 is refused; converting it to float would be undefined.
        // A value in range may still be rounded, as 0.1 is.
        if (std::abs(v) > FLT_MAX) throw CommandError("a float value must fit in single precision");
        return PrefValue::Float(static_cast<float>(v));
    }
    if (type == "string") {
        if (!value.is_string()) throw CommandError("a string value must be a text");
        return PrefValue::String(value.get<std::string>());
    }
    throw CommandError("\"type\" must be \"int\", \"float\" or \"string\"");
}

// An outside edit of the store: written and made durable at once (which also makes any write the
// game has not saved yet durable, as a save of the whole store does).
Json PrefsSet(SimContext& ctx, const CommandArgs& args) {
    std::string key = args.String("key");
    if (key.empty()) throw CommandError("\"key\" must not be empty");
    // Read before the store is touched, so a bad type or value throws and leaves the store as it
    // was.
    PrefValue value = ReadPref(args);
    ctx.store().Set(key, std::move(value));
    ctx.store().Save();
    return Json::object();
}

Json PrefsDelete(SimContext& ctx, const CommandArgs& args) {
    bool all = args.Bool("all", false);
    bool hasKey = args.Has("key");
    // Equal flags mean that both or neither were given: a key together with "all": true is
    // refused, and so is "all": false without a key.
    if (all == hasKey) throw CommandError("give either \"key\" or \"all\": true");
    if (all) ctx.store().DeleteAll();
    else ctx.store().DeleteKey(args.String("key"));
    ctx.store().Save();
    return Json::object();
}

Json Log(SimContext& ctx, const CommandArgs& args) {
    long long since = args.Whole("since", 0, 0, std::numeric_limits<long long>::max());
    Json lines = Json::array();
    for (const LogLine& line : ctx.log().Since(since))
        lines.push_back({{"i", line.index}, {"level", LogLevelName(line.level)}, {"text", line.text}});
    return {{"lines", lines}, {"next", ctx.log().Next()}};
}

// The outside services have no local defaults in the app yet: nothing was sent out.
Json EmptyRecord(const CommandArgs& args, const char* list) {
    // The result is dropped; the call is there for its check, so a malformed "since" is refused
    // even though the list is empty.
    args.Whole("since", 0, 0, std::numeric_limits<long long>::max());
    return {{list, Json::array()}, {"next", 0}};
}

Json Audio() { return {{"volume", 1.0}, {"paused", false}}; }

Json Ads(const CommandArgs& args) {
    std::string action = args.String("action");
    if (action == "status")
        return {{"rewarded", "none"}, {"interstitial", "none"}, {"shown", {{"rewarded", 0}, {"interstitial", 0}}}};
    if (action == "finish") {
        args.Bool("reward", false);
        throw CommandError("no ad is on screen");
    }
    if (action == "fail_next_load" || action == "fail_next_show") {
        std::string kind = args.String("kind");
        if (kind != "rewarded" && kind != "interstitial") throw CommandError("\"kind\" must be \"rewarded\" or \"interstitial\"");
        // Whole is given a default for an absent argument, so Require comes first to make "code"
        // mandatory.
        args.Require("code");
        args.Whole("code", 0);
        return Json::object();
    }
    if (action == "fill") {
        if (!args.Require("value").is_boolean()) throw CommandError("\"value\" must be true or false");
        return Json::object();
    }
    throw CommandError("\"action\" must be status, finish, fail_next_load, fail_next_show or fill");
}

}  // namespace

// The store and log handlers keep ctx by reference, so the context must outlive every use of the
// table.
void ReportCommands::AddTo(CommandTable& table, SimContext& ctx) {
    table.Add("prefs", [&ctx](const CommandArgs& a) { return PrefsCommand(ctx, a); });
    table.Add("prefs_set", [&ctx](const CommandArgs& a) { return PrefsSet(ctx, a); });
    table.Add("prefs_delete", [&ctx](const CommandArgs& a) { return PrefsDelete(ctx, a); });
    table.Add("log", [&ctx](const CommandArgs& a) { return Log(ctx, a); });
    table.Add("analytics", [](const CommandArgs& a) { return EmptyRecord(a, "events"); });
    table.Add("attribution", [](const CommandArgs& a) { return EmptyRecord(a, "calls"); });
    table.Add("vibrations", [](const CommandArgs& a) { return EmptyRecord(a, "requests"); });
    table.Add("audio", [](const CommandArgs&) { return Audio(); });
    table.Add("ads", [](const CommandArgs& a) { return Ads(a); });
}

}  // namespace strata
