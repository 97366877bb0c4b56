// The browser's save: one JSON text in local storage, replaced whole by each Save.
#include "platform/portable/LocalStorageStore.h"

#include "engine/log/Debug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

using namespace strata;

namespace {

// Local storage as a map; it can be made to refuse writes, as a full one does.
class FakeStorage final : public BlobStorage {
public:
    // A missing key gives no value at all, which is different from a stored empty text.
    std::optional<std::string> Read(const std::string& key) const override {
        auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& key, const std::string& text) override {
        // Counted before the refusal, so a refused attempt is a write too.
        ++writes;
        // A refused write leaves the earlier text as it was.
        if (refuse) return false;
        texts[key] = text;
        return true;
    }
    std::map<std::string, std::string> texts;
    bool refuse = false;
    int writes = 0;
};

// Gives each test its own empty storage and listens to the log. A store takes the storage by
// reference here, so several stores can look at the same texts one after another.
class LocalStorageStoreTest : public ::testing::Test {
protected:
    LocalStorageStoreTest() { Debug::AddSink(log); }
    // The list of sinks is shared by the process, so the sink is taken out again.
    ~LocalStorageStoreTest() override { Debug::RemoveSink(log); }
    FakeStorage storage;
    std::shared_ptr<RingSink> log = std::make_shared<RingSink>();
};

TEST_F(LocalStorageStoreTest, ASaveWritesEveryPendingKeyInOneText) {
    {
        LocalStorageStore store(storage);
        store.SetInt("TotalEmployeesUnlocked", 40);
        store.SetFloat("musicVolume", 0.1f);
        store.SetString("DefaultMoney__", "{\"value\":12.5,\"moneyPrefix\":2}");
        EXPECT_EQ(storage.writes, 0);  // nothing is written before Save
        store.Save();
        EXPECT_EQ(storage.writes, 1);
        store.Save();  // nothing changed: nothing written
        EXPECT_EQ(storage.writes, 1);
        // Set after the last Save and followed by the end of the store. The reopened store must
        // not know it, so closing a store does not save.
        store.SetInt("unsaved", 1);
    }
    // All three values share a single entry of the storage.
    ASSERT_EQ(storage.texts.size(), 1u);
    LocalStorageStore reopened(storage);
    EXPECT_EQ(reopened.GetInt("TotalEmployeesUnlocked"), 40);
    // Compared for equality and not for nearness: 0.1f has to survive being written as text bit
    // for bit.
    EXPECT_EQ(reopened.GetFloat("musicVolume"), 0.1f);  // the very same float
    EXPECT_EQ(reopened.GetString("DefaultMoney__"), "{\"value\":12.5,\"moneyPrefix\":2}");
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    // Right after opening, the values in memory and those last saved are the same.
    EXPECT_EQ(reopened.All(), reopened.Persisted());
}

TEST_F(LocalStorageStoreTest, ValuesRoundTripThroughTheText) {
    // The ends of each type's range, infinity, which JSON has no number for, and keys and texts
    // with characters that need escaping.
    PrefMap values = {{"int.min", PrefValue::Int(std::numeric_limits<std::int32_t>::min())},
                      {"int.max", PrefValue::Int(std::numeric_limits<std::int32_t>::max())},
                      {"tiny", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
                      {"huge", PrefValue::Float(std::numeric_limits<float>::max())},
                      {"inf", PrefValue::Float(-std::numeric_limits<float>::infinity())},
                      {"quote \"and\" slash \\", PrefValue::String("line\nbreak, ü, \"quoted\"")},
                      {"empty", PrefValue::String("")}};
    auto decoded = LocalStorageStore::Decode(LocalStorageStore::Encode(values));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, values);
    // NaN is tested on its own because it is not equal to itself, so comparing the maps would fail
    // even after a correct round trip.
    auto nan = LocalStorageStore::Decode(LocalStorageStore::Encode({{"nan", PrefValue::Float(std::nanf(""))}}));
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(nan->at("nan").f));
}

TEST_F(LocalStorageStoreTest, ADamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
    // The unlabelled numbers are out of range for their kind: 4294967296 is 2 to the power of 32,
    // beyond a 32-bit int, and 1e300 is beyond the largest float of about 3.4e38. Such values have
    // to be rejected as damage and not cut down to fit.
    const char* damaged[] = {"{\"format\":1,\"prefs\":{\"a\":{\"int\":1}",         // cut short
                             "[1,2,3]",                                           // not the blob
                             "{\"format\":2,\"prefs\":{}}",                        // another format
                             "{\"format\":{},\"prefs\":{}}",                       // a format of another kind
                             "{\"format\":1,\"prefs\":{\"a\":{\"int\":\"one\"}}}",  // wrong kind
                             "{\"format\":1,\"prefs\":{\"a\":{\"int\":4294967296}}}",
                             // past the signed 64-bit range: must not wrap round to -1
                             "{\"format\":1,\"prefs\":{\"a\":{\"int\":18446744073709551615}}}",
                             "{\"format\":1,\"prefs\":{\"a\":{\"float\":1e300}}}"};
    for (const char* text : damaged) {
        // Replaces the whole map, so the copy kept aside in the previous round cannot satisfy this
        // round's check.
        storage.texts = {{LocalStorageStore::kKey, text}};
        // Marks the place in the log before the store opens, so that only lines from this round
        // are looked at.
        const auto lines = log->Next();
        LocalStorageStore store(storage);
        EXPECT_TRUE(store.All().empty()) << text;
        // The copy aside is already there once the store has been opened, before any save could
        // overwrite the damaged text.
        EXPECT_EQ(storage.texts[LocalStorageStore::kDamagedKey], text);
        const auto logged = log->Since(lines);
        ASSERT_FALSE(logged.empty()) << text;
        EXPECT_EQ(logged.back().level, LogLevel::Error);
        // The next save replaces the damaged one; the copy aside stays.
        store.SetInt("fresh", 1);
        store.Save();
        // A second store on the same storage reads what was really written, not what the first one
        // holds in memory.
        EXPECT_EQ(LocalStorageStore(storage).GetInt("fresh"), 1);
        EXPECT_EQ(storage.texts[LocalStorageStore::kDamagedKey], text);
    }
}

TEST_F(LocalStorageStoreTest, ARefusedSaveKeepsTheLastOneAndTriesAgainLater) {
    LocalStorageStore store(storage);
    store.SetInt("level", 1);
    store.Save();
    store.SetInt("level", 2);
    storage.refuse = true;
    store.Save();
    // The refused save left the earlier text whole, so a game started now would find level 1.
    EXPECT_EQ(LocalStorageStore(storage).GetInt("level"), 1);
    // Persisted has to follow the storage and not the attempt: it still says 1, although 2 was set
    // and a save was tried.
    EXPECT_EQ(store.Persisted().at("level").i, 1);
    storage.refuse = false;
    // No value was set since the refused save, yet this one writes. The store has to remember that
    // its changes are still pending.
    store.Save();
    EXPECT_EQ(LocalStorageStore(storage).GetInt("level"), 2);
}

TEST_F(LocalStorageStoreTest, ReloadDropsWritesThatWereNotSaved) {
    LocalStorageStore store(storage);
    store.SetInt("kept", 1);
    store.Save();
    // DeleteAll changes just the values in memory until the next Save, which is why Reload can
    // bring "kept" back.
    store.DeleteAll();
    store.SetString("lost", "x");
    store.Reload();
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("lost"));
}

}  // namespace
