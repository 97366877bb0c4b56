// A value kept from the store must be read again after every kind of change the store can see,
// whoever makes it: the game through Prefs, a driver or an import writing the installed store
// directly, a reload, or another store put in its place.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveText.h"
#include "tests/engine/store/ForwardingStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace strata;

namespace {

// A store that keeps no count of its changes: everything read from it must be read afresh.
using UncountedStore = test::ForwardingStore;

class StoredValueTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::SetStore(&installed); }
    void TearDown() override { Prefs::SetStore(nullptr); }
    MemoryStore installed;
};

}  // namespace

TEST_F(StoredValueTest, EveryWayOfChangingTheStoreIsSeenAtTheNextRead) {
    struct Case {
        const char* what;
        std::function<void(MemoryStore&)> change;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"a write through Prefs", [](MemoryStore&) { Prefs::SetInt("Key", 5); }, 5},
        {"a write to the installed store itself", [](MemoryStore& s) { s.SetInt("Key", 6); }, 6},
        {"a write of another kind", [](MemoryStore& s) { s.SetString("Key", "7"); }, -1},
        {"a write of another key only", [](MemoryStore& s) { s.SetInt("Other", 8); }, 2},
        {"the key deleted", [](MemoryStore& s) { s.DeleteKey("Key"); }, -1},
        {"the key deleted through Prefs", [](MemoryStore&) { Prefs::DeleteKey("Key"); }, -1},
        {"everything deleted", [](MemoryStore& s) { s.DeleteAll(); }, -1},
        {"an unsaved write reloaded away",
         [](MemoryStore& s) {
             s.SetInt("Key", 9);
             EXPECT_EQ(StoredValue("Key").GetInt(-1), 9);
             s.Reload();
         },
         2},
        {"a save text imported",
         [](MemoryStore& s) {
             MemoryStore other;
             other.SetInt("Key", 10);
             EXPECT_EQ(SaveText::Import(s, SaveText::Export(other), nullptr), "");
         },
         10},
        {"another store installed",
         [](MemoryStore&) {
             static MemoryStore other;
             other.SetInt("Key", 11);
             Prefs::SetStore(&other);
         },
         11},
        {"no store installed any more (the stand-in answers)", [](MemoryStore&) { Prefs::SetStore(nullptr); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installed.DeleteAll();
        installed.SetInt("Key", 2);
        installed.Save();
        Prefs::SetStore(&installed);
        const StoredValue kept("Key");
        EXPECT_EQ(kept.GetInt(-1), 2);
        c.change(installed);
        EXPECT_EQ(kept.GetInt(-1), c.expected);
        EXPECT_EQ(kept.GetInt(-1), Prefs::GetInt("Key", -1));  // and it stays so
    }
}

TEST_F(StoredValueTest, TwoStoresNeverShareARevisionSoASwitchBackIsSeenToo) {
    MemoryStore a, b;
    a.SetInt("Key", 1);
    b.SetInt("Key", 2);
    const StoredValue kept("Key");
    Prefs::SetStore(&a);
    EXPECT_EQ(kept.GetInt(), 1);
    Prefs::SetStore(&b);
    EXPECT_EQ(kept.GetInt(), 2);
    Prefs::SetStore(&a);
    EXPECT_EQ(kept.GetInt(), 1);
    // Two fresh stores, neither written yet.
    MemoryStore c, d;
    c.Set("Key", PrefValue::Int(3));
    Prefs::SetStore(&d);
    EXPECT_FALSE(kept.Get().has_value());
    Prefs::SetStore(&c);
    EXPECT_EQ(kept.GetInt(), 3);
}

TEST_F(StoredValueTest, AStoreThatKeepsNoCountIsReadEveryTime) {
    UncountedStore store;
    Prefs::SetStore(&store);
    const StoredValue kept("Key");
    EXPECT_EQ(kept.GetInt(-1), -1);
    store.inner.SetInt("Key", 4);  // behind the store's back: only a fresh read sees it
    EXPECT_EQ(kept.GetInt(-1), 4);
    store.inner.SetInt("Key", 5);
    EXPECT_EQ(kept.GetInt(-1), 5);
}
