#include "automation/LaunchRequest.h"

#include "automation/CommandArgs.h"

#include <algorithm>
#include <cctype>

namespace strata {

LaunchRequest LaunchRequest::FromJson(const nlohmann::json& options) {
    if (!options.is_object()) throw CommandError("\"options\" must be an object");
    CommandArgs args(options);
    args.OnlyKnown({"seed", "frame_rate", "region", "language", "consent", "editor", "ads", "analytics", "remote",
                    "utc_offset_minutes", "reduced_motion"},
                   "\"options\"");
    LaunchRequest out;

    const nlohmann::json* seed = args.Find("seed");
    if (seed && !(seed->is_number_unsigned() || (seed->is_number_integer() && seed->get<long long>() >= 0)))
        throw CommandError("\"seed\" must be a whole number from 0");
    out.app.seed = seed ? seed->get<std::uint64_t>() : 1;

    if (args.Has("frame_rate")) {
        out.frameRate = args.PositiveNumber("frame_rate");
        if (out.frameRate > kMaxFrameRate) throw CommandError("\"frame_rate\" must be at most 1000");
    }

    // The case is kept, as a device reports it: the consent regions are matched exactly. Absent:
    // the config's region, else the host's ("US").
    if (std::optional<std::string> region = args.OptionalString("region")) {
        if (region->size() != 2 || !std::isalpha(static_cast<unsigned char>((*region)[0])) ||
            !std::isalpha(static_cast<unsigned char>((*region)[1])))
            throw CommandError("\"region\" must be a two-letter code such as \"US\" or \"DE\"");
        out.app.region = *region;
    }

    // Any well-formed name is taken, as a device may report any language; one the game has no
    // texts in plays in English.
    if (std::optional<std::string> language = args.OptionalString("language")) {
        const bool named =
            !language->empty() && language->size() <= 64 && std::all_of(language->begin(), language->end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@';
            });
        if (!named)
            throw CommandError("\"language\" must be a language name such as \"de\", \"en-US\" or \"de_DE.UTF-8\"");
        out.app.language = *language;
    }

    if (std::optional<std::string> consent = args.OptionalString("consent")) {
        if (*consent == "applies") out.app.consent = ConsentReport::Applies;
        else if (*consent == "does_not_apply") out.app.consent = ConsentReport::DoesNotApply;
        else if (*consent == "unknown") out.app.consent = ConsentReport::Unknown;
        else throw CommandError("\"consent\" must be \"applies\", \"does_not_apply\" or \"unknown\"");
    }

    out.app.editor = args.Bool("editor", false);
    out.app.reducedMotion = args.Bool("reduced_motion", false);

    const nlohmann::json& ads = args.ObjectField("ads");
    CommandArgs adArgs(ads);
    adArgs.OnlyKnown({"fill", "load_seconds"}, "\"ads\"");
    if (adArgs.Has("fill")) out.app.ads.fill = adArgs.Bool("fill", true);
    if (adArgs.Has("load_seconds")) {
        double seconds = adArgs.Number("load_seconds");
        if (seconds < 0) throw CommandError("\"load_seconds\" must be a number from 0");
        out.app.ads.loadSeconds = seconds;
    }

    const nlohmann::json& analytics = args.ObjectField("analytics");
    CommandArgs analyticsArgs(analytics);
    analyticsArgs.OnlyKnown({"ready", "answer_frames"}, "\"analytics\"");
    if (analyticsArgs.Has("ready")) out.app.analytics.ready = analyticsArgs.Bool("ready", true);
    if (analyticsArgs.Has("answer_frames"))
        out.app.analytics.answerFrames = static_cast<int>(analyticsArgs.Whole("answer_frames", 2, 0, 1000000));

    // Without "remote" the launch fetches from the configured source, by default the tuning the
    // game ships; {"status": "error"} is a device without network (the fail-over values).
    if (args.Has("remote")) {
        std::string error;
        auto script = RemoteConfigScript::FromJson(args.ObjectField("remote"), &error);
        if (!script) throw CommandError(error);
        out.app.remote = *script;
    }

    // DateTime holds offsets within +-23:59.
    out.utcOffsetMinutes = static_cast<int>(args.Whole("utc_offset_minutes", 0, -1439, 1439));
    return out;
}

}  // namespace strata
