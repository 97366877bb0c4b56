// A save brings the persisted view level with the live one row by row: after any mix of changes
// since the last save, it must hold exactly what the live view holds, and a reload must give it back.
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace strata;

TEST(MemoryStoreTest, ASaveAfterAnyChangeKeepsExactlyTheLiveRows) {
    struct Case {
        const char* what;
        std::function<void(MemoryStore&)> change;
    };
    const std::string longText(64, 'x');  // past the short-string size, so a copy allocates
    const Case cases[] = {
        {"nothing", [](MemoryStore&) {}},
        {"a value changed", [](MemoryStore& s) { s.SetInt("b.middle", 20); }},
        {"a value changed to another kind", [](MemoryStore& s) { s.SetString("b.middle", "twenty"); }},
        {"a long text changed", [&](MemoryStore& s) { s.SetString("c.text", longText + "y"); }},
        {"a row added before all", [](MemoryStore& s) { s.SetFloat("0.first", 1.5f); }},
        {"a row added between", [](MemoryStore& s) { s.SetInt("b.next", 3); }},
        {"a row added after all", [](MemoryStore& s) { s.SetInt("z.last", 4); }},
        {"the first row deleted", [](MemoryStore& s) { s.DeleteKey("a.first"); }},
        {"the last row deleted", [](MemoryStore& s) { s.DeleteKey("c.text"); }},
        {"rows deleted and added in their place",
         [](MemoryStore& s) {
             s.DeleteKey("a.first");
             s.DeleteKey("b.middle");
             s.SetInt("a.second", 7);
             s.SetInt("bb", 8);
         }},
        {"everything deleted", [](MemoryStore& s) { s.DeleteAll(); }},
        {"everything deleted and one row back",
         [](MemoryStore& s) {
             s.DeleteAll();
             s.SetInt("b.middle", 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore store;
        store.SetInt("a.first", 1);
        store.SetInt("b.middle", 2);
        store.SetString("c.text", longText);
        store.Save();
        c.change(store);
        const PrefMap live = store.All();
        store.Save();
        EXPECT_EQ(store.Persisted(), live);
        // What was saved is what comes back, whatever is written after the save.
        store.SetInt("b.middle", 99);
        store.SetInt("q.unsaved", 5);
        store.Reload();
        EXPECT_EQ(store.All(), live);
    }
}
