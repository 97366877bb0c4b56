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
    std::optional<std::string> Read(const std::string& key) const override {
        auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& key, const std::string& text) override {
        // Counted before the refusal, so writes is the number of attempts and not of texts stored.
        ++writes;
        if (refuse) return false;
        texts[key] = text;
        return true;
    }
    std::map<std::string, std::string> texts;
    bool refuse = false;
    int writes = 0;
};

class LocalStorageStoreTest : public ::testing::Test {
protected:
    // Debug hands its lines to this sink while a test runs; the destructor takes it out again so
    // that lines from later tests do not reach it.
    LocalStorageStoreTest() { Debug::AddSink(log); }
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
        EXPECT_EQ(storage.writes, 2);  // the save, and the first good save's copy as the backup
        store.Save();                  // nothing changed: nothing written
        EXPECT_EQ(storage.writes, 2);
        // Still pending when the store is destroyed, which must not save it.
        store.SetInt("unsaved", 1);
    }
    ASSERT_EQ(storage.texts.size(), 2u);
    // The backup is a copy of the text that the first Save wrote, and no later Save changed
    // either.
    EXPECT_EQ(storage.texts[LocalStorageStore::kKey], storage.texts[LocalStorageStore::kBackupKey]);
    LocalStorageStore reopened(storage);
    EXPECT_EQ(reopened.GetInt("TotalEmployeesUnlocked"), 40);
    EXPECT_EQ(reopened.GetFloat("musicVolume"), 0.1f);  // the very same float
    EXPECT_EQ(reopened.GetString("DefaultMoney__"), "{\"value\":12.5,\"moneyPrefix\":2}");
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    EXPECT_EQ(reopened.All(), reopened.Persisted());
}

TEST_F(LocalStorageStoreTest, ValuesRoundTripThroughTheText) {
    // The extremes of both number kinds, and a key and a text with quotes, a backslash, a line
    // break and a non-ASCII letter, which go wrong if escaping is not undone exactly.
    PrefMap values = {{"int.min", PrefValue::Int(std::numeric_limits<std::int32_t>::min())},
                      {"int.max", PrefValue::Int(std::numeric_limits<std::int32_t>::max())},
                      {"tiny", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
                      {"huge", PrefValue::Float(std::numeric_limits<float>::max())},
                      {"quote \"and\" slash \\", PrefValue::String("line\nbreak, ü, \"quoted\"")},
                      {"empty", PrefValue::String("")}};
    auto decoded = LocalStorageStore::Decode(LocalStorageStore::Encode(values));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, values);
    // No save ever holds a float that is not finite.
    auto nonFinite = LocalStorageStore::Decode(
        LocalStorageStore::Encode({{"nan", PrefValue::Float(std::nanf(""))},
                                   {"inf", PrefValue::Float(-std::numeric_limits<float>::infinity())}}));
    // Entries that are not finite are left out, and the text must still decode: an empty map, not
    // a failure.
    ASSERT_TRUE(nonFinite);
    EXPECT_TRUE(nonFinite->empty());
}

TEST_F(LocalStorageStoreTest, ADamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
    // Each text fails at another step: the first lacks its last two braces, the second is an
    // array, and the others have a wrong format number, format kind or prefs kind.
    const char* damaged[] = {"{\"format\":1,\"prefs\":{\"a\":{\"int\":1}",  // cut short
                             "[1,2,3]",                                     // not the blob
                             "{\"format\":2,\"prefs\":{}}",                 // another format
                             "{\"format\":{},\"prefs\":{}}",                // a format of another kind
                             "{\"format\":1,\"prefs\":[]}"};
    for (const char* text : damaged) {
        // Replaces the whole map, so the backup and the copy set aside in the round before are
        // gone and each text is met without anything to restore.
        storage.texts = {{LocalStorageStore::kKey, text}};
        // Marks the place in the log, so that Since gives back just the lines this store adds.
        const auto lines = log->Next();
        LocalStorageStore store(storage);
        EXPECT_TRUE(store.All().empty()) << text;
        EXPECT_EQ(storage.texts[LocalStorageStore::kDamagedKey], text);
        const auto logged = log->Since(lines);
        ASSERT_FALSE(logged.empty()) << text;
        EXPECT_EQ(logged.back().level, LogLevel::Error);
        // The next save replaces the damaged one; the copy aside stays.
        store.SetInt("fresh", 1);
        store.Save();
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
    // A second store on the same storage reads what was really written, apart from what the first
    // one holds in memory.
    EXPECT_EQ(LocalStorageStore(storage).GetInt("level"), 1);
    EXPECT_EQ(store.Persisted().at("level").i, 1);
    storage.refuse = false;
    // No new write comes before this Save: the 2 must have stayed pending through the refused one.
    store.Save();
    EXPECT_EQ(LocalStorageStore(storage).GetInt("level"), 2);
}

TEST_F(LocalStorageStoreTest, ReloadDropsWritesThatWereNotSaved) {
    LocalStorageStore store(storage);
    store.SetInt("kept", 1);
    store.Save();
    store.DeleteAll();
    store.SetString("lost", "x");
    store.Reload();
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("lost"));
}

}  // namespace

namespace {

TEST_F(LocalStorageStoreTest, ABadEntryIsDroppedAloneWithItsKeyNamed) {
    // Asks for an integer from 0 to 100 under this key. The last entry below is well formed as a
    // string and is dropped because of this rule alone.
    const SaveRules rules = [] {
        SaveRules r;
        r.Key("CurrentWorldIndex", PrefType::Int, SaveRules::Between(0, 100));
        return r;
    }();
    // 4294967296 is 2 to the power of 32, beyond any 32-bit integer, and 1e300 is far above the
    // largest float, about 3.4e38.
    const char* entries[][2] = {
        {"wrong kind", R"({"int":"one"})"},
        {"beyond 32 bits", R"({"int":4294967296})"},
        {"past single precision", R"({"float":1e300})"},
        {"two kinds", R"({"int":1,"float":1.0})"},
        {"CurrentWorldIndex", R"({"string":"two"})"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry[0]);
        // For the first entry this gives {"format":1,"prefs":{"kept":{"int":7},"wrong
        // kind":{"int":"one"}}}: one good entry beside the bad one.
        storage.texts = {{LocalStorageStore::kKey, std::string(R"({"format":1,"prefs":{"kept":{"int":7},")") +
                                                       entry[0] + "\":" + entry[1] + "}}"}};
        const auto from = log->Next();
        LocalStorageStore store(storage, {&rules});
        EXPECT_EQ(store.All(), (PrefMap{{"kept", PrefValue::Int(7)}}));
        const auto logged = log->Since(from);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].level, LogLevel::Warning);
        EXPECT_NE(logged[0].text.find(std::string("dropped the entry \"") + entry[0] + "\""), std::string::npos)
            << logged[0].text;
        // Asked with count, because operator[] would add the key. One bad entry must not have the
        // whole text treated as damaged.
        EXPECT_FALSE(storage.texts.count(LocalStorageStore::kDamagedKey));
    }
}

TEST_F(LocalStorageStoreTest, TheBackupBesideTheSaveComesBackForADamagedOne) {
    std::time_t now = 1735787045;  // 03:04:05 UTC
    // The restore message shows a clock time, so the zone is fixed to make 03:04 come out on any
    // machine; tzset makes the C library take up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    LocalStorageStoreOptions options;
    // Holds now by reference, so adding 60 below moves the store's clock on by a minute.
    options.now = [&now] { return now; };
    {
        LocalStorageStore store(storage, options);
        store.SetInt("TotalDiamonds", 1);
        store.Save();  // the first good save is also the backup
        now += 60;
        store.SetInt("TotalDiamonds", 2);
        store.Save();  // too soon for another backup
    }
    // Damages the save that held 2. The backup was made at the first Save and skipped at the
    // second, so 1 is what comes back.
    storage.texts[LocalStorageStore::kKey] = "{\"format\":1,\"prefs\":{";
    LocalStorageStore store(storage, options);
    EXPECT_EQ(store.GetInt("TotalDiamonds"), 1);
    EXPECT_EQ(store.TakeSaveNews(), "Restored from the backup of 03:04");
    EXPECT_EQ(storage.texts[LocalStorageStore::kDamagedKey], "{\"format\":1,\"prefs\":{");
    EXPECT_EQ(LocalStorageStore(storage).GetInt("TotalDiamonds"), 1);  // put back in the save's place
}

TEST_F(LocalStorageStoreTest, ARefusedSaveIsToldToThePlayerUntilOneGoesThrough) {
    LocalStorageStore store(storage);
    store.SetInt("level", 1);
    storage.refuse = true;
    store.Save();
    EXPECT_EQ(store.SaveTrouble(), "Progress can't be saved: the browser's storage is full or switched off");
    storage.refuse = false;
    // The value is still pending from the refused Save, so this one has something to write, and
    // its success clears the message.
    store.Save();
    EXPECT_EQ(store.SaveTrouble(), "");
}

}  // namespace

// Settings read every frame are kept between changes of the store: each kind of change must be
// seen at the next read.
TEST_F(LocalStorageStoreTest, AKeptSettingIsReadAgainAfterEveryChange) {
    LocalStorageStore store(storage);
    // Prefs keeps pointing at this local store until it is cleared on the last line.
    Prefs::SetStore(&store);
    const StoredValue kept("TextSize");
    struct Case {
        const char* what;
        void (*change)(LocalStorageStore&);
        std::int32_t expected;
    };
    // Order matters, since each case starts from the state the one before it left: the Reload
    // finds 150 because that value was saved before its key was deleted. -1 is the default and
    // means the key read as absent, also when it holds a string.
    const Case cases[] = {
        {"a write", [](LocalStorageStore& s) { s.SetInt("TextSize", 125); }, 125},
        {"a write of another kind", [](LocalStorageStore& s) { s.SetString("TextSize", "150"); }, -1},
        {"a write saved, then the key deleted",
         [](LocalStorageStore& s) {
             s.SetInt("TextSize", 150);
             s.Save();
             s.DeleteKey("TextSize");
         },
         -1},
        {"a deletion reloaded away", [](LocalStorageStore& s) { s.Reload(); }, 150},
        {"everything deleted", [](LocalStorageStore& s) { s.DeleteAll(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)kept.GetInt(-1);
        c.change(store);
        EXPECT_EQ(kept.GetInt(-1), c.expected);
    }
    Prefs::SetStore(nullptr);
}
