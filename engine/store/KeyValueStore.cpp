/*
 * Provides typed reads on top of a store's Get, the in-memory store, and the choice of the
 * process-wide store. MemoryStore keeps two maps: writes and deletions touch the live one, and
 * Save copies it over the persisted one. Prefs uses the installed store or, without one, a static
 * fallback.
 */
#include "engine/store/KeyValueStore.h"

namespace strata {

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "int";
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto v = Get(key);
    // No conversion takes place: if the key holds the float 2.5, the result is defaultValue.
    return v && v->type == PrefType::Int ? v->i : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto v = Get(key);
    return v && v->type == PrefType::Float ? v->f : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto v = Get(key);
    return v && v->type == PrefType::String ? v->s : defaultValue;
}

std::optional<PrefValue> MemoryStore::Get(const std::string& key) const {
    auto it = _live.find(key);
    if (it == _live.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::Set(const std::string& key, PrefValue value) { _live[key] = std::move(value); }
bool MemoryStore::HasKey(const std::string& key) const { return _live.count(key) != 0; }
void MemoryStore::DeleteKey(const std::string& key) { _live.erase(key); }
void MemoryStore::DeleteAll() { _live.clear(); }
// The whole map is replaced, so deletions since the last save are carried over too.
void MemoryStore::Save() { _persisted = _live; }

namespace {
KeyValueStore*& CurrentStore() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

KeyValueStore& Prefs::Store() {
    static MemoryStore fallback;
    KeyValueStore* store = CurrentStore();
    return store ? *store : fallback;
}

// The store is not owned and must outlive its use. Values already in the fallback are not copied
// to it, and null switches back to the fallback.
void Prefs::SetStore(KeyValueStore* store) { CurrentStore() = store; }

}  // namespace strata
