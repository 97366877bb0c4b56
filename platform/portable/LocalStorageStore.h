#pragma once
// The key-value store of the browser build: every key lives in one JSON text under
// "strata:prefs" in the page's local storage. Save replaces that one text in a single
// setItem, so a tab closed at any moment leaves the old save or the new one, never a mix.
// A bad entry (a value of the wrong kind or out of range) is dropped alone, with a warning that
// names its key. A text that does not read back at all (damaged, or written by something else)
// is logged and kept aside under a key of its own, and the backup beside the save
// ("strata:prefs.backup", a copy of a good save taken at most every ten minutes) comes back in
// its place; without one the game starts from an empty store.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveRules.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace strata {

// The storage underneath, so the blob's rules can be checked without a browser.
class BlobStorage {
public:
    virtual ~BlobStorage() = default;
    virtual std::optional<std::string> Read(const std::string& key) const = 0;
    // False when the browser refused (full, or storage switched off).
    virtual bool Write(const std::string& key, const std::string& text) = 0;
};

struct LocalStorageStoreOptions {
    // The game's rules for its keys; an entry that breaks one is dropped on reading.
    const SaveRules* rules = nullptr;
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
    int backupIntervalSeconds = 10 * 60;
};

class LocalStorageStore final : public KeyValueStore {
public:
    // The storage must outlive the store (the page's: BrowserLocalStorage).
    explicit LocalStorageStore(BlobStorage& storage, LocalStorageStoreOptions options = {});
    ~LocalStorageStore() override;

    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    PrefMap All() const override { return _live; }
    PrefMap Persisted() const override { return _persisted; }
    void Reload() override {
        _live = _persisted;
        _revision = NewRevision();
    }
    std::uint64_t Revision() const override { return _revision; }
    std::string SaveTrouble() const override { return _trouble; }
    std::string TakeSaveNews() override;
    bool BackUp(std::string& error) override;

    // The blob's text for a set of values (stamped with the moment of the save when given), and
    // back; nullopt for a text that is not a blob at all. Entries that cannot be taken are left
    // out and, when asked, listed in `dropped` as "<key> (why)".
    static std::string Encode(const PrefMap& values, std::time_t savedAt = 0);
    static std::optional<PrefMap> Decode(const std::string& text, const SaveRules* rules = nullptr,
                                         std::vector<std::string>* dropped = nullptr);

    static constexpr const char* kKey = "strata:prefs";
    static constexpr const char* kDamagedKey = "strata:prefs.damaged";
    static constexpr const char* kBackupKey = "strata:prefs.backup";

private:
    void Load();
    bool RestoreBackup();

    BlobStorage& _storage;
    LocalStorageStoreOptions _options;
    PrefMap _live;
    // Moves on every change of _live, so settings read every frame can be kept between changes.
    std::uint64_t _revision = NewRevision();
    PrefMap _persisted;
    std::string _trouble;
    std::string _news;
    std::time_t _lastBackup = 0;
};

}  // namespace strata
