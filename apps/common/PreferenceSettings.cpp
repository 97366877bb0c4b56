/*
 * Forwards the driver's settings calls to Preferences: the key list and kinds come from its static
 * table without touching the live object, while values, saving, loading and resetting go through
 * Instance(), fetched anew in each call.
 */
#include "apps/common/PreferenceSettings.h"

#include "game/economy/Preferences.h"

namespace strata {

std::vector<std::string> PreferenceSettings::Keys() const {
    std::vector<std::string> keys;
    for (const auto& info : Preferences::Settings()) keys.emplace_back(info.key);
    return keys;
}

// A key missing from the table gives an empty result, so callers can tell an unknown key from a
// known one.
std::optional<PrefType> PreferenceSettings::KindOf(std::string_view key) const {
    const PreferenceInfo* info = Preferences::Find(key);
    if (!info) return std::nullopt;
    return info->kind;
}

std::optional<nlohmann::json> PreferenceSettings::Get(std::string_view key) const {
    return Preferences::Instance().Get(key);
}

bool PreferenceSettings::Set(std::string_view key, const nlohmann::json& value) {
    return Preferences::Instance().Set(key, value);
}

void PreferenceSettings::Save() { Preferences::Instance().Save(); }
void PreferenceSettings::Load() { Preferences::Instance().Load(); }
void PreferenceSettings::Reset() { Preferences::Instance().Reset(); }

}  // namespace strata
