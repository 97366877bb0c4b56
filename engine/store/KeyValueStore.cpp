/*
 * Serves typed reads on top of Get, an in-memory store with a live and a persisted map, and the
 * gate behind Prefs. A call on Prefs::Store() reaches the gate, which looks up the installed store
 * anew, so a reference to it stays good across SetStore. Save alone can be held back: an open
 * SavePoint turns it into a flag that the outermost destructor acts on. The depth and the flag are
 * plain globals without locking, so SavePoints and gated Saves belong on one thread.
 */
#include "engine/store/KeyValueStore.h"

#include <atomic>

namespace strata {

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "int";
}

// fetch_add returns the count before the addition, so the first caller gets 1. Relaxed order is
// enough for unique numbers, but it does not make a store's maps visible to another thread.
std::uint64_t KeyValueStore::NewRevision() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto v = Get(key);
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

void MemoryStore::Set(const std::string& key, PrefValue value) {
    _live[key] = std::move(value);
    _revision = NewRevision();
}
bool MemoryStore::HasKey(const std::string& key) const { return _live.count(key) != 0; }
void MemoryStore::DeleteKey(const std::string& key) {
    // Deleting an absent key changes no read, so the revision stays and kept values remain valid.
    if (_live.erase(key) != 0) _revision = NewRevision();
}
void MemoryStore::DeleteAll() {
    _live.clear();
    _revision = NewRevision();
}
// Autosaves come often and change a few rows: the persisted view is brought level in place, so
// the rows that did not change are neither copied nor made again.
void MemoryStore::Save() {
    // Both maps are sorted by key, so one walk merges them. With a, c, d persisted and b, c live:
    // a is erased, b goes in before c, c is compared and passed, and the final erase drops d. The
    // revision is left alone because reads see only the live map.
    auto kept = _persisted.begin();
    for (const auto& [key, value] : _live) {
        int order = 1;
        while (kept != _persisted.end() && (order = kept->first.compare(key)) < 0) kept = _persisted.erase(kept);
        if (kept != _persisted.end() && order == 0) {
            if (!(kept->second == value)) kept->second = value;
            ++kept;
        } else {
            // The new key belongs right before kept, which makes the hint exact; a map insert
            // leaves iterators valid, so kept still marks the next old row.
            _persisted.emplace_hint(kept, key, value);
        }
    }
    _persisted.erase(kept, _persisted.end());
}
void MemoryStore::Reload() {
    _live = _persisted;
    _revision = NewRevision();
}

namespace {

KeyValueStore*& CurrentStore() {
    static KeyValueStore* store = nullptr;
    return store;
}

// The installed store is not owned here, so it must outlive its installation or be replaced first.
// Rows written to the fallback are not carried over when a store is installed.
KeyValueStore& Target() {
    static MemoryStore fallback;
    KeyValueStore* store = CurrentStore();
    return store ? *store : fallback;
}

int savePointDepth = 0;
bool saveRequested = false;

// Passes everything through to the installed store, except a Save while a SavePoint is open.
class GatedStore final : public KeyValueStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override { return Target().Get(key); }
    void Set(const std::string& key, PrefValue value) override { Target().Set(key, std::move(value)); }
    bool HasKey(const std::string& key) const override { return Target().HasKey(key); }
    void DeleteKey(const std::string& key) override { Target().DeleteKey(key); }
    void DeleteAll() override { Target().DeleteAll(); }
    void Save() override {
        if (savePointDepth > 0) saveRequested = true;
        else Target().Save();
    }
    PrefMap All() const override { return Target().All(); }
    PrefMap Persisted() const override { return Target().Persisted(); }
    void Reload() override { Target().Reload(); }
    std::string SaveTrouble() const override { return Target().SaveTrouble(); }
    std::string TakeSaveNews() override { return Target().TakeSaveNews(); }
    bool BackUp(std::string& error) override { return Target().BackUp(error); }
    std::uint64_t Revision() const override { return Target().Revision(); }
};

GatedStore& Gate() {
    static GatedStore gate;
    return gate;
}

}  // namespace

KeyValueStore& Prefs::Store() { return Gate(); }

void Prefs::SetStore(KeyValueStore* store) { CurrentStore() = store; }

KeyValueStore* Prefs::Installed() { return CurrentStore(); }

SavePoint::SavePoint() { ++savePointDepth; }

SavePoint::~SavePoint() {
    // With two SavePoints open, the inner one lowers the depth to 1 and returns; the outer one
    // reaches 0 and saves, if a Save was asked for. This runs in a destructor, so an exception
    // leaving the store's Save would end the process.
    if (--savePointDepth > 0 || !saveRequested) return;
    saveRequested = false;
    Target().Save();
}

bool SavePoint::IsOpen() { return savePointDepth > 0; }

bool SavePoint::SaveRequested() { return saveRequested; }

}  // namespace strata
