/*
 * Runs the SQLite-backed key-value store through its public calls: reads and writes work on values
 * in memory, Save carries them to the database, and Reload or a second store on the same options
 * shows what the disk holds. All() stands for what reads see and Persisted() for what is on disk.
 * The tests that reopen a store write in an inner scope, so the first store is destroyed before
 * the next one opens the same file. The fixture supplies the options, a temporary folder and the
 * captured log. The last test reads through Prefs and a StoredValue, to see that a kept setting
 * follows the store.
 */
#include "tests/platform/native/StoreFixture.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>

#include <sys/stat.h>

using namespace strata;
using strata::test::StoreFixture;

namespace {

class SqliteStoreTest : public StoreFixture<> {
protected:
    // Matches part of a line, so a test can name the stable words of a message and leave out the
    // rest, such as the error text in the brackets.
    bool Logged(LogLevel level, const std::string& part) const {
        for (const std::string& line : LogLines({level}))
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SqliteStoreTest, ReadsNameTheirDefaultAndTheKindWritten) {
    SqliteStore store(Options());
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 11.4f), 11.4f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetInt("i", 3);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "x");
    EXPECT_TRUE(store.HasKey("i"));
    // The default differs from the stored 3, so a read that wrongly fell back to it would show.
    EXPECT_EQ(store.GetInt("i", 9), 3);
    // A key read with another kind than it was written with reads as absent.
    EXPECT_EQ(store.GetFloat("i", 2.0f), 2.0f);
    // The defaults are values no conversion could give: 1.5 turned into text would not be "d", nor
    // "x" turned into a number 4.
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", 4), 4);
}

TEST_F(SqliteStoreTest, ValuesSurviveAReopenWithTheirKindAndEveryBit) {
    // Values at the edges of each kind. "42" and 3.0f would come back as another kind if storage
    // went by looks, and 0 and "" equal the plain defaults, so the test asks whether a value is
    // present as well as what it is.
    const PrefMap written = {
        {"int.min", PrefValue::Int(std::numeric_limits<std::int32_t>::min())},
        {"int.max", PrefValue::Int(std::numeric_limits<std::int32_t>::max())},
        {"int.zero", PrefValue::Int(0)},
        {"float.plain", PrefValue::Float(11.4f)},
        {"float.negzero", PrefValue::Float(-0.0f)},
        {"float.max", PrefValue::Float(FLT_MAX)},
        {"float.denormal", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
        {"float.whole", PrefValue::Float(3.0f)},
        {"string.empty", PrefValue::String("")},
        {"string.digits", PrefValue::String("42")},
        {"string.json", PrefValue::String(R"({"value":1.5,"prefix":"K"})")},
        {"string.nul", PrefValue::String(std::string("a\0b", 3))},
        {"string.utf8", PrefValue::String("Grube \xC3\xBC \xE2\x9B\x8F")},
        {"string.long", PrefValue::String(std::string(200000, 'z'))},
    };
    {
        SqliteStore store(Options());
        for (const auto& [key, value] : written) store.Set(key, value);
        // No save ever holds a float that is not finite: the game would read back a speed or a
        // price divisor it cannot use.
        store.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        // Negative infinity, so a check against the upper bound alone would not catch it.
        store.SetFloat("float.inf", -std::numeric_limits<float>::infinity());
        store.Save();
    }
    SqliteStore reopened(Options());
    for (const auto& [key, value] : written) {
        SCOPED_TRACE(key);
        auto read = reopened.Get(key);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->type, value.type);
        EXPECT_EQ(*read, value);
        if (value.type == PrefType::Float) {
            // -0.0f == 0.0f in float comparison, so a lost sign needs a check of its own.
            EXPECT_EQ(std::signbit(read->f), std::signbit(value.f));
        }
    }
    EXPECT_FALSE(reopened.HasKey("float.nan"));
    EXPECT_FALSE(reopened.HasKey("float.inf"));
    // The 14 written values and nothing else: neither refused float left an entry under any name.
    EXPECT_EQ(reopened.All().size(), written.size());
}

TEST_F(SqliteStoreTest, KeysAreStoredLiterally) {
    // Quotes, SQL text, parameter markers and LIKE or GLOB wildcards, all to be taken as plain
    // bytes. "a", "a\0b" and "a\0c" become one key if cut at the NUL, which is why the last two
    // are built with a length of 3. The final pair differs in case alone.
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "''",
        "'); DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "%",
        "_",
        "*",
        "?1",
        ":key",
        "@x",
        "$y",
        "a",
        std::string("a\0b", 3),
        std::string("a\0c", 3),
        "",
        " ",
        "line\nbreak",
        "tab\tkey",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
        "IsLayerUnlocked3",
        "islayerunlocked3",
    };
    PrefMap expected;
    {
        SqliteStore store(Options());
        for (std::size_t n = 0; n < keys.size(); ++n) {
            // The value is the key's own index, so two keys that ran together would show as a
            // missing entry and a wrong number.
            store.SetInt(keys[n], static_cast<std::int32_t>(n));
            expected[keys[n]] = PrefValue::Int(static_cast<std::int32_t>(n));
        }
        // Saved before the deletes, so that these meet rows on disk. As LIKE patterns, "%" would
        // match every key and "_" each key of one character, such as "a" or "*".
        store.Save();
        // Wildcard-looking keys delete only themselves.
        store.DeleteKey("%");
        store.DeleteKey("_");
        expected.erase("%");
        expected.erase("_");
        store.Save();
    }
    SqliteStore reopened(Options());
    EXPECT_EQ(reopened.All(), expected);
    EXPECT_EQ(reopened.Persisted(), expected);
}

TEST_F(SqliteStoreTest, UnsavedWritesAreLostOnReloadAndOnReopen) {
    {
        SqliteStore store(Options());
        store.SetInt("kept", 1);
        store.SetString("text", "saved");
        store.Save();

        // One overwrite, one new key and one delete are pending together; Reload has to undo all
        // three.
        store.SetInt("kept", 2);
        store.SetInt("fresh", 3);
        store.DeleteKey("text");
        EXPECT_EQ(store.GetInt("kept"), 2);
        store.Reload();
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_FALSE(store.HasKey("fresh"));
        EXPECT_EQ(store.GetString("text"), "saved");
        EXPECT_FALSE(store.HasPendingWrites());

        // Left pending when the scope ends: destroying the store must not save them, so the
        // reopened one still shows the two values of the only Save.
        store.SetInt("kept", 5);
        store.DeleteAll();
        store.SetInt("late", 6);
    }
    SqliteStore reopened(Options());
    EXPECT_EQ(reopened.All(), (PrefMap{{"kept", PrefValue::Int(1)}, {"text", PrefValue::String("saved")}}));
}

TEST_F(SqliteStoreTest, DeletesReachTheDiskOnlyOnSave) {
    SqliteStore store(Options());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.Save();

    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    // The delete is pending: reads no longer see the key, while its row is still on disk.
    EXPECT_EQ(store.Persisted().count("a"), 1u);
    store.Save();
    EXPECT_EQ(store.Persisted(), (PrefMap{{"b", PrefValue::Int(2)}, {"c", PrefValue::Int(3)}}));

    // DeleteAll then new writes: the disk goes from the old set straight to the new one.
    store.DeleteAll();
    // Writes after DeleteAll must outlive it. The Save has to drop "c", replace "b" with 20 and
    // add "d"; clearing the table after the writes instead of before would lose both.
    store.SetInt("d", 4);
    store.SetInt("b", 20);
    EXPECT_EQ(store.All(), (PrefMap{{"b", PrefValue::Int(20)}, {"d", PrefValue::Int(4)}}));
    EXPECT_EQ(store.Persisted(), (PrefMap{{"b", PrefValue::Int(2)}, {"c", PrefValue::Int(3)}}));
    store.Save();
    EXPECT_EQ(store.Persisted(), (PrefMap{{"b", PrefValue::Int(20)}, {"d", PrefValue::Int(4)}}));

    // A delete of a key set again before the Save leaves the new value.
    store.DeleteKey("d");
    store.SetInt("d", 40);
    store.Save();
    // Drops the values in memory, so the 40 below comes from disk.
    store.Reload();
    EXPECT_EQ(store.GetInt("d"), 40);
}

TEST_F(SqliteStoreTest, AFailedSaveRollsBackAndKeepsItsChangesForTheNextSave) {
    SqliteStoreOptions options = Options();
    options.maxPageCount = 16;  // 64 KiB: room for the small keys, not for the big text
    SqliteStore store(options);
    store.SetInt("old", 1);
    store.Save();

    store.SetInt("old", 2);
    store.SetInt("a", 10);
    // 200,000 bytes cannot fit under the limit of 65,536, so this Save fails, and the small
    // changes to "old" and "a" must be undone on disk with it.
    store.SetString("big", std::string(200000, 'x'));
    store.Save();
    EXPECT_TRUE(Logged(LogLevel::Error, "Key-value store: Save to " + store.Path() + " failed ("));
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(store.Persisted(), (PrefMap{{"old", PrefValue::Int(1)}}));  // nothing of the failed Save landed
    EXPECT_EQ(store.GetInt("a"), 10);                                     // the game keeps playing on its own writes

    // Takes away the one value that did not fit. The next Save then carries "old" = 2 and "a" =
    // 10, still pending from the failed one, without their being set again.
    store.DeleteKey("big");
    store.Save();
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_TRUE(Logged(LogLevel::Info, "again after 1 failed attempts"));
    EXPECT_EQ(store.Persisted(), (PrefMap{{"a", PrefValue::Int(10)}, {"old", PrefValue::Int(2)}}));
}

TEST_F(SqliteStoreTest, CreatesTheDataDirectoryAndMarksTheFileAsOurs) {
    SqliteStoreOptions options = Options();
    // Two levels that do not exist yet, so the store has to create the parent as well.
    options.dataDir = _dir.File("nested/data");
    {
        SqliteStore store(options);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), _dir.File("nested/data/prefs.sqlite"));
    }
    // The application id sits at byte 68 of the header, big-endian.
    std::string header = strata::test::ReadBytes(_dir.File("nested/data/prefs.sqlite")).substr(0, 100);
    // Stops the test on a short file, because substr(68, 4) throws when the string has fewer than
    // 68 bytes.
    ASSERT_EQ(header.size(), 100u);
    // The length of 16 counts the closing NUL, which is part of SQLite's signature; without it the
    // string would end after 15 characters.
    EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(header.substr(68, 4), "STRA");
}

TEST_F(SqliteStoreTest, OnlyThePlayerMayReadTheSaveWhateverTheUmask) {
    // Under umask 022 new folders usually get 0755 and files 0644, so the 0700 and 0600 expected
    // below must come from the store itself. The umask belongs to the whole process, so the old
    // one is put back at the end.
    const mode_t before = ::umask(022);
    SqliteStoreOptions options = Options();
    options.dataDir = _dir.File("private/data");
    {
        SqliteStore store(options);
        store.SetInt("TotalDiamonds", 3);
        store.Save();
        namespace fs = std::filesystem;
        auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
        const fs::perms folder = fs::perms::owner_all, file = fs::perms::owner_read | fs::perms::owner_write;
        EXPECT_EQ(mode(_dir.File("private")), folder);
        EXPECT_EQ(mode(_dir.File("private/data")), folder);
        // SQLite removes the -wal and -shm files when the last connection closes, so they are
        // checked while the store is still open.
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(mode(_dir.File(std::string("private/data/") + name)), file);
        }
        for (const std::string& backup : store.Backups()) EXPECT_EQ(mode(backup), file);
        // Shows that the loop above really checked a backup; with an empty list it would pass
        // without looking at anything.
        EXPECT_EQ(store.Backups().size(), 1u);
    }
    ::umask(before);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotDamage) {
    // SQLite takes a file of zero bytes for a new, empty database, so no error may be logged for
    // it.
    strata::test::WriteBytes(_dir.File("prefs.sqlite"), "");
    SqliteStore store(Options());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.All().empty());
    EXPECT_FALSE(Logged(LogLevel::Error, "Key-value store"));
    store.SetInt("a", 1);
    store.Save();
    store.Reload();
    EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace

// Settings read every frame are kept between changes of the store: each kind of change must be
// seen at the next read, and a Save (which changes nothing reads see) must not cost a re-read.
TEST_F(SqliteStoreTest, AKeptSettingIsReadAgainAfterEveryChange) {
    SqliteStore store(Options());
    // Prefs now points at a local store, so it must be cleared before this function returns.
    Prefs::SetStore(&store);
    const StoredValue kept("TextSize");
    struct Case {
        const char* what;
        void (*change)(SqliteStore&);
        std::int32_t expected;
    };
    // The cases run in order on one store and build on each other. The Reload brings back 150
    // because the case before it saved that value and then deleted the key without saving. -1 is
    // the default and is written by no case, so it means the key read as absent.
    const Case cases[] = {
        {"a write", [](SqliteStore& s) { s.SetInt("TextSize", 125); }, 125},
        {"the same value saved", [](SqliteStore& s) { s.Save(); }, 125},
        {"a write of another kind", [](SqliteStore& s) { s.SetString("TextSize", "150"); }, -1},
        {"a write, then the key deleted",
         [](SqliteStore& s) {
             s.SetInt("TextSize", 150);
             s.Save();
             s.DeleteKey("TextSize");
         },
         -1},
        {"a deletion reloaded away", [](SqliteStore& s) { s.Reload(); }, 150},
        {"everything deleted", [](SqliteStore& s) { s.DeleteAll(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)kept.GetInt(-1);  // kept from before the change
        const std::uint64_t before = store.Revision();
        c.change(store);
        EXPECT_EQ(kept.GetInt(-1), c.expected);
        // The revision must stay the same for the plain Save and move for every other case, since
        // a kept value is read again when it changes.
        EXPECT_EQ(store.Revision() == before, std::string(c.what) == "the same value saved");
    }
    Prefs::SetStore(nullptr);
}
