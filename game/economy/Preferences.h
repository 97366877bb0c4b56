#pragma once
// The game's tuning values and a few counters and flags of play, backed by the key-value store.
// One process-wide object, created and loaded on first use. Read the fields directly
// (`prefs.vip_bonus`); write through the setters (`prefs.Set_vip_bonus(3)`), which apply the
// table's zero-kept and saving rules. The settings themselves are listed in PreferenceTable.h.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "game/economy/PreferenceTable.h"

namespace strata {

enum class PreferenceGroup { Remote, Local, Other };

template <PrefType Kind>
struct PreferenceValueOf;
template <>
struct PreferenceValueOf<PrefType::Int> {
    using type = std::int32_t;
};
template <>
struct PreferenceValueOf<PrefType::Float> {
    using type = float;
};
template <>
struct PreferenceValueOf<PrefType::String> {
    using type = std::string;
};
template <PrefType Kind>
using PreferenceValue = typename PreferenceValueOf<Kind>::type;

struct PreferenceInfo {
    std::string_view key;
    PrefType kind;
    PreferenceGroup group;
    bool zeroKept;
    bool saves;
    PrefValue defaultValue;
};

class Preferences {
public:
    // Created and loaded ("LoadPref") on the first call; the same object afterwards.
    static Preferences& Instance();
    // Drops the object, so the next Instance() creates and loads a new one.
    static void ResetInstanceForTests();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

// `key` names the member it declares, so it cannot stand in parentheses.
#define STRATA_PREFERENCE_FIELD(key, kind, def, zeroKept, saves, group) \
    PreferenceValue<PrefType::kind> key{};  // NOLINT(bugprone-macro-parentheses)
    STRATA_PREFERENCE_TABLE(STRATA_PREFERENCE_FIELD)
#undef STRATA_PREFERENCE_FIELD

#define STRATA_PREFERENCE_SETTER(key, kind, def, zeroKept, saves, group) \
    void Set_##key(PreferenceValue<PrefType::kind> value);
    STRATA_PREFERENCE_TABLE(STRATA_PREFERENCE_SETTER)
#undef STRATA_PREFERENCE_SETTER

    // Reads every setting from the store, with the table's default where a key is absent.
    void Load();
    // Writes every setting under its key, then saves the store.
    void Save();
    // Deletes every key of the store, saves it and loads again: all settings back to defaults.
    void Reset();

    // Every setting, in table order.
    static std::span<const PreferenceInfo> Settings();
    // The remotely tunable settings, in the order in which remote values are applied.
    static std::span<const PreferenceInfo> RemoteSettings();
    static const PreferenceInfo* Find(std::string_view key);

    // By key name, for the automation driver and the remote step. Reads give an int, a number or
    // a text; nullopt for an unknown key.
    std::optional<nlohmann::json> Get(std::string_view key) const;
    // Writes through the setting's setter. False, and nothing changes, for an unknown key or a
    // value of the wrong kind (an int setting takes only whole numbers in 32 bits).
    bool Set(std::string_view key, const nlohmann::json& value);
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string value);

private:
    Preferences();
    template <typename T>
    void Assign(std::size_t index, T value);
};

}  // namespace strata
