/*
 * Tests the log's ring sink, which keeps the newest lines under running numbers, and the in-memory
 * key-value store, whose changes count as persisted only after Save.
 */
#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

using namespace strata;

TEST(LogTest, RingNumbersLinesAcrossTheWholeRun) {
    auto ring = std::make_shared<RingSink>(2);
    Debug::AddSink(ring);
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    Debug::RemoveSink(ring);

    auto lines = ring->Since(0);
    ASSERT_EQ(lines.size(), 2u);  // the oldest fell out of the ring
    EXPECT_EQ(lines[0].index, 1);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "three");
    EXPECT_EQ(ring->Next(), 3);
    EXPECT_EQ(ring->Since(2).size(), 1u);
}

TEST(MemoryStoreTest, KindsDefaultsAndSave) {
    MemoryStore store;
    EXPECT_EQ(store.GetInt("a", 7), 7);
    store.SetInt("a", 3);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "x");
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_EQ(store.GetFloat("a", 9.0f), 9.0f);  // another kind reads as absent
    EXPECT_TRUE(store.Persisted().empty());
    store.Save();
    EXPECT_EQ(store.Persisted().size(), 3u);
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    // Goes back to the saved state, which still holds "a" because the deletion was never saved.
    store.Reload();
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
}
