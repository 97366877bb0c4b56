/*
 * Keeps the store in two maps: _live takes the edits, and _persisted holds the values last read
 * from or written to storage. The constructor fills both from the saved text, or from the backup
 * when that text does not decode. Save compares the two, encodes _live as one JSON text, and only
 * after a successful write updates _persisted and, when due, the backup. Encode and Decode are a
 * pair and must change together.
 */
#include "platform/portable/LocalStorageStore.h"

#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <utility>

namespace strata {

namespace {

using Json = nlohmann::json;

// Decode refuses any other number, so raising this sends existing saves down the damaged path
// unless Decode learns to read them.
constexpr int kFormat = 1;

// Returns 0 for a text that does not parse or carries no whole-number time; Save takes 0 to mean
// that a backup is due.
std::time_t SavedAt(const std::string& text) {
    const Json blob = Json::parse(text, nullptr, false);
    if (!blob.is_object()) return 0;
    auto at = blob.find("savedAt");
    return at != blob.end() && at->is_number_integer() ? static_cast<std::time_t>(at->get<std::int64_t>()) : 0;
}

std::string LocalClock(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

void WarnDropped(const std::vector<std::string>& dropped, const char* where) {
    for (const std::string& entry : dropped)
        Debug::LogWarning(std::string("Save: dropped the entry ") + entry + " of " + where +
                          "; the rest of the save is kept");
}

}  // namespace

LocalStorageStore::LocalStorageStore(BlobStorage& storage, LocalStorageStoreOptions options)
    : _storage(storage), _options(std::move(options)) {
    Load();
}

LocalStorageStore::~LocalStorageStore() = default;

void LocalStorageStore::Load() {
    // The backup's own stamp is read first so that the interval between backups carries over from
    // one page load to the next.
    if (std::optional<std::string> backup = _storage.Read(kBackupKey)) _lastBackup = SavedAt(*backup);
    const std::optional<std::string> text = _storage.Read(kKey);
    if (!text) return;
    std::vector<std::string> dropped;
    if (std::optional<PrefMap> values = Decode(*text, _options.rules, &dropped)) {
        WarnDropped(dropped, "the saved game");
        // Dropped entries are missing from both maps, so a drop alone does not make Save write;
        // the stored text keeps them until a save with a real change.
        _persisted = std::move(*values);
        _live = _persisted;
        return;
    }
    // Keep what was there for a look later; the backup, if any, takes its place.
    const bool kept = _storage.Write(kDamagedKey, *text);
    // The copy aside has to come first, because RestoreBackup writes over kKey.
    if (RestoreBackup()) {
        Debug::LogError(std::string("Save: the saved game in local storage is damaged; ") +
                        (kept ? "kept aside under strata:prefs.damaged" : "it could not be kept aside") +
                        ", restored the backup under strata:prefs.backup");
        return;
    }
    Debug::LogError(std::string("Save: the saved game in local storage is damaged; ") +
                    (kept ? "kept aside under strata:prefs.damaged" : "it could not be kept aside") +
                    ", starting from an empty store");
}

bool LocalStorageStore::RestoreBackup() {
    const std::optional<std::string> backup = _storage.Read(kBackupKey);
    if (!backup) return false;
    std::vector<std::string> dropped;
    std::optional<PrefMap> values = Decode(*backup, _options.rules, &dropped);
    if (!values) {
        Debug::LogWarning("Save: the backup under strata:prefs.backup does not read back either");
        return false;
    }
    WarnDropped(dropped, "the backup");
    if (!_storage.Write(kKey, *backup))
        Debug::LogWarning("Save: the backup could not be copied back yet; the next save writes it");
    _persisted = std::move(*values);
    _live = _persisted;
    const std::time_t at = SavedAt(*backup);
    _news = "Restored from the backup of " + (at > 0 ? LocalClock(at) : std::string("earlier"));
    return true;
}

std::string LocalStorageStore::TakeSaveNews() { return std::exchange(_news, {}); }

std::optional<PrefValue> LocalStorageStore::Get(const std::string& key) const {
    auto it = _live.find(key);
    if (it == _live.end()) return std::nullopt;
    return it->second;
}

void LocalStorageStore::Set(const std::string& key, PrefValue value) {
    _live[key] = std::move(value);
    _revision = NewRevision();
}

bool LocalStorageStore::HasKey(const std::string& key) const { return _live.count(key) != 0; }

void LocalStorageStore::DeleteKey(const std::string& key) {
    // Deleting a key that is not there leaves the revision alone, so settings kept against it stay
    // valid.
    if (_live.erase(key) != 0) _revision = NewRevision();
}

void LocalStorageStore::DeleteAll() {
    _live.clear();
    _revision = NewRevision();
}

void LocalStorageStore::Save() {
    // Compares contents, not edits: a value changed and then changed back costs no write.
    if (_live == _persisted) return;
    const std::time_t now = _options.now();
    const std::string text = Encode(_live, now);
    if (!_storage.Write(kKey, text)) {
        // Nothing was replaced: the last save stands, and the writes stay pending for the next try.
        if (_trouble.empty()) Debug::LogError("Save: local storage refused the save; the last save is kept");
        // Stays set until a write succeeds, which also keeps the log to one error for a run of
        // failures.
        _trouble = "Progress can't be saved: the browser's storage is full or switched off";
        return;
    }
    if (!_trouble.empty()) Debug::Log("Save: local storage takes the save again");
    _trouble.clear();
    _persisted = _live;
    for (auto it = _persisted.begin(); it != _persisted.end();) {
        // What Encode left out was never saved.
        if (SaveRules::KindProblem(it->second)) it = _persisted.erase(it);
        else ++it;
    }
    // With the default 600 seconds, a backup taken at 12:00 is followed by one at the first
    // written save from 12:10 on. The last test covers a clock set back, which would otherwise
    // hold backups off until it caught up.
    if (_lastBackup == 0 || now - _lastBackup >= _options.backupIntervalSeconds || now < _lastBackup) {
        // A refused backup leaves _lastBackup as it was, so the next save that writes tries again.
        if (_storage.Write(kBackupKey, text)) _lastBackup = now;
    }
}

bool LocalStorageStore::BackUp(std::string& error) {
    // Copies the text in storage, not _live, so unsaved edits are not part of the backup.
    const std::optional<std::string> text = _storage.Read(kKey);
    if (!text) return true;  // nothing saved yet, nothing to lose
    if (!_storage.Write(kBackupKey, *text)) {
        error = "local storage refused the copy";
        return false;
    }
    _lastBackup = _options.now();
    return true;
}

// Each value is wrapped in an object that names its kind, as in {"level":{"int":3}}, so that
// Decode can restore the same type.
std::string LocalStorageStore::Encode(const PrefMap& values, std::time_t savedAt) {
    Json prefs = Json::object();
    for (const auto& [key, value] : values) {
        switch (value.type) {
            case PrefType::Int: prefs[key] = Json{{"int", value.i}}; break;
            // A float widens to a double exactly and the text of a double reads back exactly; one
            // that is not finite is never saved.
            case PrefType::Float:
                if (std::isfinite(value.f)) prefs[key] = Json{{"float", static_cast<double>(value.f)}};
                break;
            case PrefType::String: prefs[key] = Json{{"string", value.s}}; break;
        }
    }
    Json blob = {{"format", kFormat}, {"prefs", prefs}};
    if (savedAt > 0) blob["savedAt"] = static_cast<std::int64_t>(savedAt);
    // The replace handler swaps invalid UTF-8 for the replacement character; the default one would
    // throw and abort the save.
    return blob.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// There are two levels of failure: a text of the wrong shape gives nullopt, while a bad entry is
// only left out and listed. The parser is told not to throw, so damaged text arrives as a
// discarded value.
std::optional<PrefMap> LocalStorageStore::Decode(const std::string& text, const SaveRules* rules,
                                                 std::vector<std::string>* dropped) {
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
        std::optional<PrefValue> read;
        std::string why = "its value is not of its kind";
        if (entry.is_object() && entry.size() == 1) {
            const std::string kind = entry.begin().key();
            const Json& value = entry.begin().value();
            if (kind == "int" && value.is_number_integer()) {
                // Large positive numbers are compared unsigned: 18446744073709551615 read as a
                // signed 64-bit value would become -1 and pass the range test.
                if (value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                        : (value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX))
                    read = PrefValue::Int(static_cast<std::int32_t>(value.get<std::int64_t>()));
                else why = "its int does not fit in 32 bits";
            } else if (kind == "float" && value.is_number()) {
                // Whole numbers are taken too, so 2 reads as 2.0. The range is tested before the
                // cast, which is undefined for a double beyond the range of a float.
                const double d = value.get<double>();
                if (std::fabs(d) <= std::numeric_limits<float>::max()) read = PrefValue::Float(static_cast<float>(d));
                else why = "its float is out of range";
            } else if (kind == "string" && value.is_string()) {
                read = PrefValue::String(value.get<std::string>());
            }
        }
        if (read) {
            // A problem found here clears the value, so the entry leaves by the same path as one
            // that could not be read.
            if (auto problem = rules ? rules->Problem(it.key(), *read) : SaveRules::KindProblem(*read)) {
                why = "its value " + *problem;
                read.reset();
            }
        }
        if (!read) {
            if (dropped) dropped->push_back(SaveRules::Printable(it.key()) + " (" + why + ")");
            continue;
        }
        values[it.key()] = std::move(*read);
    }
    return values;
}

}  // namespace strata
