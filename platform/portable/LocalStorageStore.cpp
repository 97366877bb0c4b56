#include "platform/portable/LocalStorageStore.h"

#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace strata {

namespace {

using Json = nlohmann::json;

constexpr int kFormat = 1;

// JSON has no numbers for these, so they are written as texts.
std::optional<float> NonFinite(const std::string& text) {
    if (text == "NaN") return std::nanf("");
    if (text == "Infinity") return HUGE_VALF;
    if (text == "-Infinity") return -HUGE_VALF;
    return std::nullopt;
}

}  // namespace

LocalStorageStore::LocalStorageStore(BlobStorage& storage) : _storage(storage) { Load(); }

LocalStorageStore::~LocalStorageStore() = default;

void LocalStorageStore::Load() {
    const std::optional<std::string> text = _storage.Read(kKey);
    if (!text) return;
    if (std::optional<PrefMap> values = Decode(*text)) {
        _persisted = std::move(*values);
        _live = _persisted;
        return;
    }
    // Keep what was there for a look later; the game goes on from an empty store.
    const bool kept = _storage.Write(kDamagedKey, *text);
    Debug::LogError(std::string("Save: the saved game in local storage is damaged; ") +
                    (kept ? "kept aside under strata:prefs.damaged" : "it could not be kept aside") +
                    ", starting from an empty store");
}

std::optional<PrefValue> LocalStorageStore::Get(const std::string& key) const {
    auto it = _live.find(key);
    if (it == _live.end()) return std::nullopt;
    return it->second;
}

void LocalStorageStore::Set(const std::string& key, PrefValue value) { _live[key] = std::move(value); }

bool LocalStorageStore::HasKey(const std::string& key) const { return _live.count(key) != 0; }

void LocalStorageStore::DeleteKey(const std::string& key) { _live.erase(key); }

void LocalStorageStore::DeleteAll() { _live.clear(); }

void LocalStorageStore::Save() {
    if (_live == _persisted) return;
    if (!_storage.Write(kKey, Encode(_live))) {
        // Nothing was replaced: the last save stands, and the writes stay pending for the next try.
        Debug::LogError("Save: local storage refused the save; the last save is kept");
        return;
    }
    _persisted = _live;
}

std::string LocalStorageStore::Encode(const PrefMap& values) {
    Json prefs = Json::object();
    for (const auto& [key, value] : values) {
        switch (value.type) {
        case PrefType::Int: prefs[key] = Json{{"int", value.i}}; break;
        // A float widens to a double exactly and the text of a double reads back exactly.
        case PrefType::Float:
            if (std::isfinite(value.f)) prefs[key] = Json{{"float", static_cast<double>(value.f)}};
            else prefs[key] = Json{{"float", std::isnan(value.f) ? "NaN" : value.f > 0 ? "Infinity" : "-Infinity"}};
            break;
        case PrefType::String: prefs[key] = Json{{"string", value.s}}; break;
        }
    }
    return Json{{"format", kFormat}, {"prefs", prefs}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<PrefMap> LocalStorageStore::Decode(const std::string& text) {
    const Json blob = Json::parse(text, nullptr, false);
    if (blob.is_discarded() || !blob.is_object()) return std::nullopt;
    // Looked at before it is read: a "format" of another kind would throw from value().
    auto format = blob.find("format");
    if (format == blob.end() || !format->is_number_integer() || *format != kFormat) return std::nullopt;
    auto prefs = blob.find("prefs");
    if (prefs == blob.end() || !prefs->is_object()) return std::nullopt;
    PrefMap values;
    for (auto it = prefs->begin(); it != prefs->end(); ++it) {
        const Json& entry = it.value();
        if (!entry.is_object() || entry.size() != 1) return std::nullopt;
        const std::string kind = entry.begin().key();
        const Json& value = entry.begin().value();
        if (kind == "int" && value.is_number_integer()) {
            // Read as unsigned first: past 2^63 a signed read would wrap round into range.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
            const auto i = value.get<std::int64_t>();
            if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
            values[it.key()] = PrefValue::Int(static_cast<std::int32_t>(i));
        } else if (kind == "float" && value.is_number()) {
            const double d = value.get<double>();
            if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;  // no float holds it
            values[it.key()] = PrefValue::Float(static_cast<float>(d));
        } else if (kind == "float" && value.is_string() && NonFinite(value.get<std::string>())) {
            values[it.key()] = PrefValue::Float(*NonFinite(value.get<std::string>()));
        } else if (kind == "string" && value.is_string()) {
            values[it.key()] = PrefValue::String(value.get<std::string>());
        } else {
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace strata
