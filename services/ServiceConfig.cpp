/*
 * Turns the text of a settings file into a ServiceConfig and sums up the result for the log.
 * FromText parses the text and hands the JSON to FromJson, which starts from a config full of
 * defaults and lets small readers overwrite single fields. The readers sit in Section tables, one
 * for the top level and one for each nested object, and the top table passes the nested objects
 * on. A value of the wrong kind costs only its own setting: the reader leaves the field alone and
 * the Section logs why. Account texts of an unexpected form are stored all the same, with a
 * warning.
 */
#include "services/ServiceConfig.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "services/device/RegionCode.h"
#include "services/device/WebAddress.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace strata {

namespace {

using Json = nlohmann::json;

// The length must match exactly and is compared first, so a key copied with a trailing space or
// line break fails before its characters are looked at.
bool AllOf(std::string_view text, std::size_t length, const std::function<bool(char)>& allowed) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!allowed(c)) return false;
    return true;
}
// Plain ASCII ranges give the same answer in every locale, and the bytes of a multi-byte character
// fall outside them.
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool UpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool LowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// Reads the members of one object of the file, each through its own reader; a reader returns
// the complaint about a value it cannot use, empty when it took it.
class Section {
public:
    using Reader = std::function<std::string(const Json&)>;
    // The prefix brings its own dot, as in "ads.", so prefix and name join to "ads.fill" in log
    // lines. `where` is kept as a view: its text must outlive the Section.
    Section(std::string_view where, std::string prefix) : _where(where), _prefix(std::move(prefix)) {}
    Section& Add(const std::string& name, Reader reader) {
        _readers[name] = std::move(reader);
        return *this;
    }
    // Walks the members present in the JSON, not the readers, so a setting that is absent keeps
    // its default without a log line.
    void Read(const Json& j) const {
        if (!j.is_object()) {
            // Cuts the dot off the prefix, turning "ads." into "ads". The top Section, whose
            // prefix is empty, does not get here: FromJson has already checked that the root is an
            // object.
            Warn(_prefix.substr(0, _prefix.size() - 1) + " must be an object; its settings keep their defaults");
            return;
        }
        for (const auto& [name, value] : j.items()) {
            auto it = _readers.find(name);
            if (it == _readers.end()) {
                Warn("unknown setting \"" + _prefix + name + "\" ignored");
                continue;
            }
            std::string complaint = it->second(value);
            // The complaint is worded to follow the name: 1 for "ads.fill" logs "ads.fill must be
            // true or false; keeping the default". For that to be true, a reader that complains
            // must not have written its field.
            if (!complaint.empty()) Warn(_prefix + name + " " + complaint + "; keeping the default");
        }
    }

private:
    void Warn(const std::string& text) const { Debug::LogWarning("Config " + std::string(_where) + ": " + text); }
    std::string_view _where;
    std::string _prefix;
    std::map<std::string, Reader> _readers;
};

// The reader holds a reference to the field, so it may run only while that config is alive.
Section::Reader Flag(bool& out) {
    return [&out](const Json& v) -> std::string {
        if (!v.is_boolean()) return "must be true or false";
        out = v.get<bool>();
        return {};
    };
}

Section::Reader SecondsSetting(double& out) {
    return [&out](const Json& v) -> std::string {
        // The type test has to come first, because get<double>() throws on a text. Whole numbers
        // such as 15 pass as well as 0.5.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0)
            return "must be a number of seconds, 0 or more";
        out = v.get<double>();
        return {};
    };
}

// Without `valid` any text is taken, the empty one included. With it, `form` completes the
// sentence "must be ...", so the two belong together.
Section::Reader Text(std::string& out, std::function<bool(const std::string&)> valid = {}, std::string form = {}) {
    return [&out, valid = std::move(valid), form = std::move(form)](const Json& v) -> std::string {
        if (!v.is_string()) return "must be a text";
        if (valid && !valid(v.get<std::string>())) return "must be " + form;
        out = v.get<std::string>();
        return {};
    };
}

// An account value of the wrong form is kept: the real service is the judge of its own keys,
// and a warning (without the value) says what looks wrong.
Section::Reader Secret(std::string& out, std::function<bool(std::string_view)> form, std::string formText,
                       std::string_view where, std::string name) {
    return [&out, form = std::move(form), formText = std::move(formText), where,
            name = std::move(name)](const Json& v) -> std::string {
        if (!v.is_string()) return "must be a text";
        // Stored before the form is tested, so only a value that is not a text leaves the default
        // in place. The reader then returns no complaint even after a warning, since Section would
        // add that the default is kept.
        out = v.get<std::string>();
        if (!form(out))
            Debug::LogWarning("Config " + std::string(where) + ": " + name + " does not have the form of " + formText +
                              "; used as given");
        return {};
    };
}

}  // namespace

// The stem has 41 characters, so 45 zeros bring the key to the 86 that IsServiceKeyForm asks for.
// A stem longer than 86 would make the unsigned subtraction wrap around.
AdAccount ServiceConfig::PlaceholderAdAccount() {
    AdAccount account;
    std::string stem = "strata-house-ads-placeholder-service-key_";
    account.serviceKey = stem + std::string(86 - stem.size(), '0');
    account.interstitialUnitId = "00000000000000a1";
    account.rewardedUnitId = "00000000000000b2";
    return account;
}

// A stem of 20 characters and 12 zeros make the 32 that IsAttributionKeyForm asks for.
std::string ServiceConfig::PlaceholderAttributionKey() {
    std::string stem = "STRATAPLACEHOLDERKEY";
    return stem + std::string(32 - stem.size(), '0');
}

bool ServiceConfig::IsServiceKeyForm(std::string_view key) {
    return AllOf(key, 86, [](char c) { return Digit(c) || UpperLetter(c) || LowerLetter(c) || c == '-' || c == '_'; });
}

// Hex digits count in lower case only: an id ending in "a1" can pass, one ending in "A1" cannot.
// LowerLetter would be too wide here, as it also lets g to z through.
bool ServiceConfig::IsAdUnitIdForm(std::string_view id) {
    return AllOf(id, 16, [](char c) { return Digit(c) || (c >= 'a' && c <= 'f'); });
}

bool ServiceConfig::IsAttributionKeyForm(std::string_view key) {
    return AllOf(key, 32, [](char c) { return Digit(c) || UpperLetter(c); });
}

ServiceConfig ServiceConfig::FromText(const std::optional<std::string>& text, std::string_view where) {
    if (!text) {
        Debug::LogError("Config " + std::string(where) + " could not be read; every service setting keeps its default");
        return {};
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw. An
    // empty text takes that path too, as it is not valid JSON.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Debug::LogError("Config " + std::string(where) + " is not valid JSON; every service setting keeps its default");
        return {};
    }
    return FromJson(j, where);
}

ServiceConfig ServiceConfig::FromJson(const Json& j, std::string_view where) {
    ServiceConfig config;
    if (!j.is_object()) {
        Debug::LogError("Config " + std::string(where) +
                        " does not hold a JSON object; every service setting keeps its default");
        return config;
    }
    auto region = Text(
        config.region, [](const std::string& r) { return IsRegionCode(r); }, "a two-letter region code");
    Section remote(where, "remote_config.");
    remote.Add("source", Text(config.remoteConfigSource));

    // The banner id may be empty without a warning, as having no banner is a valid setup. An empty
    // text for the other account values is stored too, but is warned about.
    Section ads(where, "ads.");
    ads.Add("fill", Flag(config.ads.fill))
        .Add("load_seconds", SecondsSetting(config.ads.loadSeconds))
        .Add("start_seconds", SecondsSetting(config.ads.startSeconds))
        .Add("video_seconds", SecondsSetting(config.ads.rewardedSeconds))
        .Add("interstitial_seconds", SecondsSetting(config.ads.interstitialSeconds))
        .Add("consent",
             [&config](const Json& v) -> std::string {
                 auto state = v.is_string() ? ConsentDialogStateFromName(v.get<std::string>()) : std::nullopt;
                 if (!state) return "must be \"applies\", \"does_not_apply\" or \"unknown\"";
                 config.ads.consent = *state;
                 return {};
             })
        .Add("service_key",
             Secret(config.adAccount.serviceKey, IsServiceKeyForm, "an ad service key", where, "ads.service_key"))
        .Add("interstitial_unit_id", Secret(config.adAccount.interstitialUnitId, IsAdUnitIdForm, "an ad unit id", where,
                                            "ads.interstitial_unit_id"))
        .Add("rewarded_unit_id",
             Secret(config.adAccount.rewardedUnitId, IsAdUnitIdForm, "an ad unit id", where, "ads.rewarded_unit_id"))
        .Add("banner_unit_id",
             Secret(
                 config.adAccount.bannerUnitId, [](std::string_view id) { return id.empty() || IsAdUnitIdForm(id); },
                 "an ad unit id", where, "ads.banner_unit_id"));

    Section analytics(where, "analytics.");
    analytics.Add("ready", Flag(config.analyticsReady)).Add("answer_frames", [&config](const Json& v) -> std::string {
        // Refuses 2.0, which is held as a floating-point number, and 2147483648, which is one too
        // large for int. The range is tested in 64 bits so that get<int>() below cannot change the
        // value.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
            v.get<std::int64_t>() > std::numeric_limits<int>::max())
            return "must be a whole number of frames, 0 or more";
        config.analyticsAnswerFrames = v.get<int>();
        return {};
    });

    Section attribution(where, "attribution.");
    attribution.Add(
        "key", Secret(config.attributionKey, IsAttributionKeyForm, "an attribution key", where, "attribution.key"));

    // These readers capture the nested Sections by reference, so those must stay alive until Read
    // returns. They return no complaint of their own, because the nested Read has already logged
    // what it could not use.
    Section top(where, "");
    top.Add("region", region)
        .Add("remote_config",
             [&remote](const Json& v) {
                 remote.Read(v);
                 return std::string();
             })
        .Add("ads",
             [&ads](const Json& v) {
                 ads.Read(v);
                 return std::string();
             })
        .Add("analytics",
             [&analytics](const Json& v) {
                 analytics.Read(v);
                 return std::string();
             })
        .Add("attribution",
             [&attribution](const Json& v) {
                 attribution.Read(v);
                 return std::string();
             })
        .Add("privacy_url",
             Text(
                 config.privacyUrl, [](const std::string& u) { return IsWebAddress(u); }, "an http(s) address"));
    top.Read(j);
    return config;
}

std::string ServiceConfig::Describe() const {
    AdAccount placeholder = PlaceholderAdAccount();
    // An empty value is "missing", one equal to the default is "placeholder" and anything else is
    // "set". The form is not looked at, so a malformed key also reads "set".
    auto keyState = [](const std::string& value, const std::string& placeholderValue) {
        return value.empty() ? "missing" : value == placeholderValue ? "placeholder" : "set";
    };
    std::string text = "Services: region " + (region.empty() ? std::string("from the locale") : region);
    text += ", remote config " + LocalRemoteConfig::DescribeSource(remoteConfigSource);
    // fmt prints the shortest form, "0.5", where std::to_string would give "0.500000".
    text += std::string(", house ads fill ") + (ads.fill ? "on" : "off") + ", load " +
            fmt::format("{}", ads.loadSeconds) + " s";
    text += std::string(", consent ") + ConsentDialogStateName(ads.consent);
    text += std::string(", ad service key ") + keyState(adAccount.serviceKey, placeholder.serviceKey);
    text += std::string(", ad units ") + keyState(adAccount.interstitialUnitId, placeholder.interstitialUnitId) + "/" +
            keyState(adAccount.rewardedUnitId, placeholder.rewardedUnitId);
    text += std::string(", attribution key ") + keyState(attributionKey, PlaceholderAttributionKey());
    text += std::string(", analytics ") +
            (analyticsReady ? "answers after " + std::to_string(analyticsAnswerFrames) + " frames" : "never ready");
    return text;
}

}  // namespace strata
