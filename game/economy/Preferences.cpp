/*
 * Expands one macro table into an id enum, a metadata array, an array of member pointers and the
 * named setters. All four follow the table's order, so one index ties a key to its rules and its
 * field. Writes by name or by generated setter meet in Assign, which applies the zero-kept and
 * saving rules, while Load and Save walk the whole table against the key-value store. The single
 * object lives behind a mutex that guards its creation and removal, not its fields.
 */
#include "game/economy/Preferences.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <variant>

#include "engine/log/Debug.h"
#include "engine/text/FloatChars.h"
#include "engine/text/NumberText.h"

namespace strata {

namespace {

enum class PreferenceId : std::size_t {
#define STRATA_PREFERENCE_ID(key, ...) key,
    STRATA_PREFERENCE_TABLE(STRATA_PREFERENCE_ID)
#undef STRATA_PREFERENCE_ID
        Count
};

// Count follows the last table row in the enum, so its value is the number of rows and sizes both
// arrays.
constexpr std::size_t kCount = static_cast<std::size_t>(PreferenceId::Count);

using FieldPointer = std::variant<std::int32_t Preferences::*, float Preferences::*, std::string Preferences::*>;

template <PrefType Kind, typename V>
PrefValue MakeDefault(V value) {
    if constexpr (Kind == PrefType::Int) return PrefValue::Int(value);
    else if constexpr (Kind == PrefType::Float) return PrefValue::Float(value);
    else return PrefValue::String(value);
}

const std::array<PreferenceInfo, kCount>& Table() {
    static const std::array<PreferenceInfo, kCount> table{{
#define STRATA_PREFERENCE_INFO(key, kind, def, zeroKept, saves, group) \
    {#key, PrefType::kind, PreferenceGroup::group, zeroKept, saves, MakeDefault<PrefType::kind>(def)},
        STRATA_PREFERENCE_TABLE(STRATA_PREFERENCE_INFO)
#undef STRATA_PREFERENCE_INFO
    }};
    return table;
}

const std::array<FieldPointer, kCount>& Fields() {
    static const std::array<FieldPointer, kCount> fields{{
#define STRATA_PREFERENCE_POINTER(key, ...) FieldPointer(&Preferences::key),
        STRATA_PREFERENCE_TABLE(STRATA_PREFERENCE_POINTER)
#undef STRATA_PREFERENCE_POINTER
    }};
    return fields;
}

// Counts the unbroken run of Remote rows at the start of the table, so every Remote row must come
// before the others. With Remote, Remote, Local, Remote the result is 2 and the last row is left
// out of RemoteSettings.
std::size_t RemoteCount() {
    std::size_t n = 0;
    while (n < kCount && Table()[n].group == PreferenceGroup::Remote) ++n;
    return n;
}

std::optional<std::size_t> IndexOf(std::string_view key) {
    const auto& table = Table();
    for (std::size_t i = 0; i < kCount; ++i)
        if (table[i].key == key) return i;
    return std::nullopt;
}

// A float setting as the number its text shows (0.1f reads 0.1, not 0.10000000149011612).
double FloatForJson(float value) {
    // NaN and the infinities skip the round trip through text and are widened as they are.
    if (!std::isfinite(value)) return static_cast<double>(value);
    std::array<char, 32> buffer{};
    auto written = FloatChars::Shortest(buffer.data(), buffer.data() + buffer.size(), value);
    return NumberText::ParseDouble(
               std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())))
        .value_or(static_cast<double>(value));
}

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// Call only with InstanceMutex held. The slot owns the object.
std::unique_ptr<Preferences>& InstanceSlot() {
    static std::unique_ptr<Preferences> instance;
    return instance;
}

}  // namespace

Preferences& Preferences::Instance() {
    // The remote step may take the object first from a service thread.
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    // The constructor is private, so std::make_unique could not reach it.
    if (!slot) slot.reset(new Preferences());
    return *slot;
}

// References taken from Instance() earlier dangle after this call.
void Preferences::ResetInstanceForTests() {
    std::lock_guard lock(InstanceMutex());
    InstanceSlot().reset();
}

Preferences::Preferences() {
    // Every other field starts at zero or empty until the load below.
    interstital_levelup = 1;
    Load();
}

// The meeting point of all setters. The index must be below kCount and T must be the field's exact
// type, or std::get throws std::bad_variant_access.
template <typename T>
void Preferences::Assign(std::size_t index, T value) {
    const PreferenceInfo& info = Table()[index];
    auto field = std::get<T Preferences::*>(Fields()[index]);
    // For a zero-kept setting, a zero or an empty text leaves the old value standing: a field at 5
    // that is given 0 stays 5.
    if (!(info.zeroKept && value == T{})) this->*field = std::move(value);
    // Runs even when the value was dropped above, and writes the whole table, not just this
    // setting.
    if (info.saves) Save();
}

#define STRATA_PREFERENCE_SETTER(key, kind, ...)                               \
    void Preferences::Set_##key(PreferenceValue<PrefType::kind> value) {       \
        Assign(static_cast<std::size_t>(PreferenceId::key), std::move(value)); \
    }
// The row's kind picks the parameter type here and the field type in the header, so T in Assign
// matches the member pointer.
STRATA_PREFERENCE_TABLE(STRATA_PREFERENCE_SETTER)
#undef STRATA_PREFERENCE_SETTER

void Preferences::Load() {
    // Replaces every field, so a change that was never saved is lost. Defaults land in the fields
    // only; nothing is written to the store.
    auto& store = Prefs::Store();
    const auto& table = Table();
    for (std::size_t i = 0; i < kCount; ++i) {
        const PreferenceInfo& info = table[i];
        std::string key(info.key);
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(this->*field)>;
                if constexpr (std::is_same_v<T, std::int32_t>) this->*field = store.GetInt(key, info.defaultValue.i);
                else if constexpr (std::is_same_v<T, float>) this->*field = store.GetFloat(key, info.defaultValue.f);
                else this->*field = store.GetString(key, info.defaultValue.s);
            },
            Fields()[i]);
    }
    Debug::Log("LoadPref");
}

void Preferences::Save() {
    // Also writes fields whose own setter does not save, so any saving setter persists those
    // pending changes too.
    auto& store = Prefs::Store();
    const auto& table = Table();
    for (std::size_t i = 0; i < kCount; ++i) {
        std::string key(table[i].key);
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(this->*field)>;
                if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, this->*field);
                else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, this->*field);
                else store.SetString(key, this->*field);
            },
            Fields()[i]);
    }
    store.Save();
}

void Preferences::Reset() {
    // The store is shared, so keys of other components go as well. The deletion must precede Load,
    // which would otherwise read the old values back.
    Prefs::DeleteAll();
    Prefs::Save();
    Load();
}

std::span<const PreferenceInfo> Preferences::Settings() { return {Table().data(), kCount}; }

std::span<const PreferenceInfo> Preferences::RemoteSettings() {
    // Counted once, since the table never changes at run time.
    static const std::size_t count = RemoteCount();
    return {Table().data(), count};
}

// The pointer leads into the static table and stays valid for the rest of the run; it is null for
// an unknown key.
const PreferenceInfo* Preferences::Find(std::string_view key) {
    auto index = IndexOf(key);
    return index ? &Table()[*index] : nullptr;
}

std::optional<nlohmann::json> Preferences::Get(std::string_view key) const {
    auto index = IndexOf(key);
    if (!index) return std::nullopt;
    return std::visit(
        [&](auto field) -> nlohmann::json {
            using T = std::remove_cvref_t<decltype(this->*field)>;
            if constexpr (std::is_same_v<T, float>) return FloatForJson(this->*field);
            else return this->*field;
        },
        Fields()[*index]);
}

// Checks kind and range here, then passes the value to the typed setter. True means it was
// accepted; a zero-kept setting given 0 still answers true and keeps its old value.
bool Preferences::Set(std::string_view key, const nlohmann::json& value) {
    const PreferenceInfo* info = Find(key);
    if (!info) return false;
    switch (info->kind) {
        case PrefType::Int: {
            if (!value.is_number()) return false;
            double number = value.get<double>();
            if (value.is_number_integer()) {
                // Exact for every integer form, including ones a double would round.
                if (value.is_number_unsigned()) {
                    auto u = value.get<std::uint64_t>();
                    // Compared before the cast, which would wrap: 4294967296 would become 0.
                    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
                    return SetInt(key, static_cast<std::int32_t>(u));
                }
                auto i = value.get<std::int64_t>();
                if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
                    return false;
                return SetInt(key, static_cast<std::int32_t>(i));
            }
            // A whole number in floating form such as 3.0 is taken, 3.5 is refused. The negated
            // range test also refuses NaN, and it runs before the cast, which is undefined for
            // values out of range.
            if (!(number >= -2147483648.0 && number <= 2147483647.0) || std::floor(number) != number) return false;
            return SetInt(key, static_cast<std::int32_t>(number));
        }
        case PrefType::Float: {
            if (!value.is_number()) return false;
            double number = value.get<double>();
            // Written as a negation so that NaN fails along with infinities and values such as
            // 1e39, which no float can hold.
            if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
            return SetFloat(key, static_cast<float>(number));
        }
        case PrefType::String:
            if (!value.is_string()) return false;
            return SetString(key, value.get<std::string>());
    }
    return false;
}

bool Preferences::SetInt(std::string_view key, std::int32_t value) {
    auto index = IndexOf(key);
    // The kind is checked first because Assign would throw on a mismatched type.
    if (!index || Table()[*index].kind != PrefType::Int) return false;
    Assign(*index, value);
    return true;
}

bool Preferences::SetFloat(std::string_view key, float value) {
    auto index = IndexOf(key);
    if (!index || Table()[*index].kind != PrefType::Float) return false;
    Assign(*index, value);
    return true;
}

bool Preferences::SetString(std::string_view key, std::string value) {
    auto index = IndexOf(key);
    if (!index || Table()[*index].kind != PrefType::String) return false;
    Assign(*index, std::move(value));
    return true;
}

}  // namespace strata
