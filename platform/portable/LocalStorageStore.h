#pragma once
// The key-value store of the browser build: every key lives in one JSON text under
// "strata:prefs" in the page's local storage. Save replaces that one text in a single
// setItem, so a tab closed at any moment leaves the old save or the new one, never a mix.
// A text that does not read back (damaged, or written by something else) is logged, kept
// aside under a key of its own, and the game starts from an empty store.
#include "engine/store/KeyValueStore.h"

#include <optional>
#include <string>

namespace strata {

// The storage underneath, so the blob's rules can be checked without a browser.
class BlobStorage {
public:
    virtual ~BlobStorage() = default;
    virtual std::optional<std::string> Read(const std::string& key) const = 0;
    // False when the browser refused (full, or storage switched off).
    virtual bool Write(const std::string& key, const std::string& text) = 0;
};

class LocalStorageStore final : public KeyValueStore {
public:
    // The storage must outlive the store (the page's: BrowserLocalStorage).
    explicit LocalStorageStore(BlobStorage& storage);
    ~LocalStorageStore() override;

    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    PrefMap All() const override { return _live; }
    PrefMap Persisted() const override { return _persisted; }
    void Reload() override { _live = _persisted; }

    // The blob's text for a set of values, and back; nullopt for a text that is not one.
    static std::string Encode(const PrefMap& values);
    static std::optional<PrefMap> Decode(const std::string& text);

    static constexpr const char* kKey = "strata:prefs";
    static constexpr const char* kDamagedKey = "strata:prefs.damaged";

private:
    void Load();

    BlobStorage& _storage;
    PrefMap _live;
    PrefMap _persisted;
};

}  // namespace strata
