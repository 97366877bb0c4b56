/*
 * Answers the driver's commands about stored preferences, the log and the records of outside
 * services, and lets it edit the store and steer ads. AddTo binds each command name to a handler
 * that takes its arguments, works on the store, log or service probe reached through the context,
 * and returns JSON. Arguments that do not fit are refused with a CommandError. The probe may be
 * null, for an app without local services: the reporting commands then answer with neutral values,
 * while the commands that steer ads fail.
 */
#include "automation/ReportCommands.h"

#include "automation/ServiceProbe.h"
#include "automation/ValueEncoding.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace strata {

namespace {

using Json = nlohmann::json;

// The type is answered beside the value because a JSON number alone does not say whether the store
// holds an int or a float.
Json PrefJson(const PrefValue& v) {
    Json value;
    switch (v.type) {
        case PrefType::Int: value = v.i; break;
        case PrefType::Float: value = ValueEncoding::ShortestFloat(v.f); break;
        case PrefType::String: value = v.s; break;
    }
    return {{"type", PrefTypeName(v.type)}, {"value", value}};
}

Json PrefsCommand(CommandContext& ctx, const CommandArgs& args) {
    bool persisted = args.Bool("persisted", false);
    PrefMap all = persisted ? ctx.store().Persisted() : ctx.store().All();
    Json keys = Json::object();
    for (const auto& [key, value] : all) keys[key] = PrefJson(value);
    return {{"keys", keys}};
}

// The driver names the type itself, and the value is checked against that type, not converted to
// it: the number 5 sent as "string" is refused.
PrefValue ReadPref(const CommandArgs& args) {
    std::string type = args.String("type");
    const Json& value = args.Require("value");
    if (type == "int") {
        long long v = args.Whole("value", 0);
        // Checked while still 64 bits wide, as the cast below would change a larger number:
        // 2147483647 is stored, 2147483648 is refused.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw CommandError("an int value must fit in 32 bits");
        return PrefValue::Int(static_cast<std::int32_t>(v));
    }
    if (type == "float") {
        double v = args.Number("value");
        // This has to come before the cast, since converting a double outside float's range is
        // undefined behaviour.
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
Json PrefsSet(CommandContext& ctx, const CommandArgs& args) {
    std::string key = args.String("key");
    if (key.empty()) throw CommandError("\"key\" must not be empty");
    // Read in full before the store is touched, so a refused value changes and saves nothing.
    PrefValue value = ReadPref(args);
    ctx.store().Set(key, std::move(value));
    ctx.store().Save();
    return Json::object();
}

Json PrefsDelete(CommandContext& ctx, const CommandArgs& args) {
    bool all = args.Bool("all", false);
    bool hasKey = args.Has("key");
    // Equal flags mean that both were given or neither was, and both cases are refused, so a
    // forgotten key can never wipe the whole store. `"all": false` beside a key deletes just that
    // key.
    if (all == hasKey) throw CommandError("give either \"key\" or \"all\": true");
    if (all) ctx.store().DeleteAll();
    else ctx.store().DeleteKey(args.String("key"));
    ctx.store().Save();
    return Json::object();
}

Json Log(CommandContext& ctx, const CommandArgs& args) {
    long long since = args.Whole("since", 0, 0, std::numeric_limits<long long>::max());
    Json lines = Json::array();
    for (const LogLine& line : ctx.log().Since(since))
        lines.push_back({{"i", line.index}, {"level", LogLevelName(line.level)}, {"text", line.text}});
    // `next` is answered even when there are no new lines, so a polling driver has a position to
    // go on from.
    return {{"lines", lines}, {"next", ctx.log().Next()}};
}

std::int64_t Since(const CommandArgs& args) { return args.Whole("since", 0, 0, std::numeric_limits<long long>::max()); }

// An app without local services has sent nothing the driver could see.
Json NothingSent(const char* list) { return {{list, Json::array()}, {"next", 0}}; }

AdKind Kind(const CommandArgs& args) {
    std::optional<AdKind> kind = AdKindFromName(args.String("kind"));
    if (!kind) throw CommandError("\"kind\" must be \"rewarded\" or \"interstitial\"");
    return *kind;
}

int Code(const CommandArgs& args) {
    // Called only for its check; the result is dropped. Without it, a missing code would pass as
    // the fallback 0 given to Whole below.
    args.Require("code");
    long long code = args.Whole("code", 0);
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        throw CommandError("\"code\" must fit in 32 bits");
    return static_cast<int>(code);
}

Json Ads(CommandContext& ctx, const CommandArgs& args) {
    ServiceProbe* desk = ctx.app().serviceProbe();
    std::string action = args.String("action");
    if (action == "status") {
        // Status works without a probe too, in the shape a driver would otherwise read, so it can
        // be asked of any app.
        if (!desk)
            return {{"rewarded", "none"}, {"interstitial", "none"}, {"shown", {{"rewarded", 0}, {"interstitial", 0}}}};
        return desk->AdStatusReport();
    }
    if (action == "finish") {
        bool reward = args.Bool("reward", false);
        // A missing probe and a probe with no ad on screen give the same error. `reward` is false
        // unless sent, so a rewarded video pays only when asked to.
        if (!desk || !desk->FinishAd(reward)) throw CommandError("no ad is on screen");
        return Json::object();
    }
    if (action == "fail_next_load" || action == "fail_next_show") {
        // Both arguments are read before the probe is looked at, so a wrong kind or code is
        // reported even by an app without ads. One branch serves both actions; the flag passed to
        // FailNextAd is true for a load and false for a show.
        AdKind kind = Kind(args);
        int code = Code(args);
        if (!desk) throw CommandError("this app has no house ads to steer");
        desk->FailNextAd(kind, action == "fail_next_load", code);
        return Json::object();
    }
    if (action == "fill") {
        const Json& value = args.Require("value");
        if (!value.is_boolean()) throw CommandError("\"value\" must be true or false");
        if (!desk) throw CommandError("this app has no house ads to steer");
        desk->SetAdFill(value.get<bool>());
        return Json::object();
    }
    throw CommandError("\"action\" must be status, finish, fail_next_load, fail_next_show or fill");
}

}  // namespace

// The handlers keep a reference to `ctx`, so it must outlive the table. The probe is asked for
// anew in each call and not stored, so a handler does not hold on to an old one.
void ReportCommands::AddTo(CommandTable& table, CommandContext& ctx) {
    table.Add("prefs", [&ctx](const CommandArgs& a) { return PrefsCommand(ctx, a); });
    table.Add("prefs_set", [&ctx](const CommandArgs& a) { return PrefsSet(ctx, a); });
    table.Add("prefs_delete", [&ctx](const CommandArgs& a) { return PrefsDelete(ctx, a); });
    table.Add("log", [&ctx](const CommandArgs& a) { return Log(ctx, a); });
    table.Add("analytics", [&ctx](const CommandArgs& a) {
        // Read before the probe is checked, so a bad `since` is refused with or without services.
        std::int64_t since = Since(a);
        ServiceProbe* desk = ctx.app().serviceProbe();
        return desk ? desk->AnalyticsReport(since) : NothingSent("events");
    });
    table.Add("attribution", [&ctx](const CommandArgs& a) {
        std::int64_t since = Since(a);
        ServiceProbe* desk = ctx.app().serviceProbe();
        return desk ? desk->AttributionReport(since) : NothingSent("calls");
    });
    table.Add("vibrations", [&ctx](const CommandArgs& a) {
        std::int64_t since = Since(a);
        ServiceProbe* desk = ctx.app().serviceProbe();
        return desk ? desk->VibrationReport(since) : NothingSent("requests");
    });
    table.Add("audio", [&ctx](const CommandArgs&) {
        ServiceProbe* desk = ctx.app().serviceProbe();
        return desk ? desk->AudioReport() : Json{{"volume", 1.0}, {"paused", false}, {"music", 1.0}, {"effects", 1.0}};
    });
    table.Add("ads", [&ctx](const CommandArgs& a) { return Ads(ctx, a); });
}

}  // namespace strata
