#pragma once
// The key-value preference store: int, float and text values by key.
// Writes are visible at once; Save() makes every pending write durable in one atomic step.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace strata {

enum class PrefType { Int, Float, String };

const char* PrefTypeName(PrefType type);

struct PrefValue {
    PrefType type = PrefType::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;

    static PrefValue Int(std::int32_t v) { return {PrefType::Int, v, 0.0f, {}}; }
    static PrefValue Float(float v) { return {PrefType::Float, 0, v, {}}; }
    static PrefValue String(std::string v) { return {PrefType::String, 0, 0.0f, std::move(v)}; }
    bool operator==(const PrefValue&) const = default;
};

using PrefMap = std::map<std::string, PrefValue>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefValue value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write since the last Save durable, all or nothing.
    virtual void Save() = 0;
    // Every key as reads see it now.
    virtual PrefMap All() const = 0;
    // Every key as the last Save left it on disk.
    virtual PrefMap Persisted() const = 0;
    // Drops unsaved writes: the store as a freshly started process would find it.
    virtual void Reload() = 0;

    // For the player: why progress cannot be saved just now ("Progress can't be saved: the disk
    // is full"); empty while saving works.
    virtual std::string SaveTrouble() const { return {}; }
    // For the player, once: news about the save, such as a restore from a backup.
    virtual std::string TakeSaveNews() { return {}; }
    // Keeps a copy of the save as it is on disk now, beside the rotating ones (before an import
    // replaces it). False, with the reason, when no copy could be made.
    virtual bool BackUp(std::string& /*error*/) { return true; }

    // Changes whenever what reads see may have changed, and no two stores ever share a value: a
    // value read once can be kept for as long as the revision stays the same, even across a
    // change of the installed store. A store that does not count its changes gives a new
    // revision every time it is asked, so nothing read from it is ever kept.
    virtual std::uint64_t Revision() const { return NewRevision(); }

    // A read of a key written with another kind yields the default, as if the key were absent.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, std::int32_t value) { Set(key, PrefValue::Int(value)); }
    void SetFloat(const std::string& key, float value) { Set(key, PrefValue::Float(value)); }
    void SetString(const std::string& key, std::string value) { Set(key, PrefValue::String(std::move(value))); }

protected:
    // Process-wide and never 0, so a kept value that was never read cannot match.
    static std::uint64_t NewRevision();
};

// Keeps everything in memory; Save() copies the live view to the "persisted" view.
class MemoryStore final : public KeyValueStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    PrefMap All() const override { return _live; }
    PrefMap Persisted() const override { return _persisted; }
    void Reload() override;
    std::uint64_t Revision() const override { return _revision; }

private:
    PrefMap _live;
    PrefMap _persisted;
    std::uint64_t _revision = NewRevision();
};

// The process-wide store the game reads and writes. Until the app installs one, an in-memory
// store stands in, so components work in plain unit tests. Store() hands out the installed store
// behind a gate: a Save asked for while a SavePoint is open waits for the SavePoint to close.
class Prefs {
public:
    static KeyValueStore& Store();
    static void SetStore(KeyValueStore* store);
    // The store the app installed (null: the in-memory stand-in is in use).
    static KeyValueStore* Installed();

    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, std::string value) { Store().SetString(key, std::move(value)); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
    static std::uint64_t Revision() { return Store().Revision(); }
};

// One key of the store as Prefs reads it, read again only once the store has changed since the
// last read: for settings that something asks for every frame, where a lookup by name each time
// would cost more than the rest of the work. Not for use from more than one thread.
class StoredValue {
public:
    explicit StoredValue(std::string key) : _key(std::move(key)) {}

    const std::optional<PrefValue>& Get() const {
        const std::uint64_t revision = Prefs::Revision();
        if (revision != _revision) {
            _value = Prefs::Store().Get(_key);
            _revision = revision;
        }
        return _value;
    }
    // As KeyValueStore::GetInt reads it: a row of another kind reads as the default.
    std::int32_t GetInt(std::int32_t defaultValue = 0) const {
        const std::optional<PrefValue>& v = Get();
        return v && v->type == PrefType::Int ? v->i : defaultValue;
    }
    const std::string& key() const { return _key; }

private:
    std::string _key;
    mutable std::optional<PrefValue> _value;
    mutable std::uint64_t _revision = 0;
};

// Gathers every Save asked for through Prefs while it is open into one Save when the outermost
// SavePoint closes: the managers that each answer a pause with a Save of their own become one
// transaction, so a kill can never leave new money beside old miners.
class SavePoint {
public:
    SavePoint();
    ~SavePoint();
    SavePoint(const SavePoint&) = delete;
    SavePoint& operator=(const SavePoint&) = delete;

    static bool IsOpen();
    // Whether a Save is waiting for the outermost SavePoint to close.
    static bool SaveRequested();
};

}  // namespace strata
