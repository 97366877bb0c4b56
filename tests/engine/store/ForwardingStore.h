#pragma once
// A store that hands every call to an in-memory one, for tests that watch or change one of them.
// It keeps no count of its changes, so nothing read from it is ever kept (KeyValueStore::Revision).
#include "engine/store/KeyValueStore.h"

namespace strata::test {

class ForwardingStore : public KeyValueStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override { return inner.Get(key); }
    void Set(const std::string& key, PrefValue value) override { inner.Set(key, std::move(value)); }
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    void DeleteKey(const std::string& key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    void Save() override { inner.Save(); }
    PrefMap All() const override { return inner.All(); }
    PrefMap Persisted() const override { return inner.Persisted(); }
    void Reload() override { inner.Reload(); }
    MemoryStore inner;
};

}  // namespace strata::test
