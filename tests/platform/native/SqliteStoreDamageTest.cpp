// A database that is damaged or not ours is moved aside untouched and the game starts afresh.
#include "tests/platform/native/StoreFixture.h"

#include <filesystem>
#include <functional>

using namespace strata;
using strata::test::RawExec;
using strata::test::ReadBytes;
using strata::test::StoreFixture;
using strata::test::WriteBytes;

namespace {

// Puts a bad file, folder or journal where the store keeps its database, opens or saves through
// the store, and checks the error logged, the copy set aside and what a reopened store holds. A
// fixed clock makes the names of set-aside copies predictable, so tests can spell them out in
// full. Cases that must end in an empty store share ExpectSetAside; the later tests cover a locked
// file, which must stay where it is, and damage where the rows survive and go to a fresh file. The
// error counts are exact, so a test clears the log once its setup may have written to it.
constexpr std::time_t kDamageTime = 1735787045;  // 2025-01-02 03:04:05 UTC
// The same instant as kDamageTime in the form used in file names; the two have to change together.
const std::string kStamp = "20250102T030405Z";

// Writes a good save through the store itself, then deletes the backups it lists. A backup left
// behind could be restored in place of the damaged file, and the cases that expect an empty store
// would fail.
void SaveOurs(const std::string& dir, const PrefMap& values) {
    SqliteStoreOptions options;
    options.dataDir = dir;
    SqliteStore store(options);
    for (const auto& [key, value] : values) store.Set(key, value);
    store.Save();
    // These cases are about a save with no backup to fall back on.
    for (const std::string& backup : store.Backups()) std::filesystem::remove(backup);
}

class SqliteStoreDamageTest : public StoreFixture<> {
protected:
    // The clock stands still, so everything set aside within one test gets the same stamp. The
    // test of two damages in one second depends on that.
    SqliteStoreOptions Options() const {
        SqliteStoreOptions options = StoreFixture::Options();
        options.now = [] { return std::chrono::system_clock::from_time_t(kDamageTime); };
        return options;
    }
    std::vector<std::string> Errors() const { return LogLines({LogLevel::Error}); }
    // Opens the store over the bad file and checks it went aside whole and a fresh store works.
    void ExpectSetAside(const std::string& fault, const std::string& asideName) {
        // Read before the store opens, because opening moves the file away. Errors logged before
        // this call would count below as well, so the log has to be free of them on entry.
        const std::string original = ReadBytes(DbPath());
        const std::string aside = DbPath() + asideName;
        {
            SqliteStore store(Options());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.All().empty());
            auto errors = Errors();
            ASSERT_EQ(errors.size(), 1u);
            // A position of 0 from rfind means the line starts with this text. The fault is only
            // searched for within the line, since more detail may follow it, as after "Page 3: ".
            EXPECT_EQ(errors[0].rfind("Key-value store: " + DbPath() + " ", 0), 0u) << errors[0];
            EXPECT_NE(errors[0].find(fault), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("; moved it to " + aside + " and started an empty store"), std::string::npos)
                << errors[0];
            store.SetInt("after", 1);
            store.Save();
        }
        EXPECT_EQ(ReadBytes(aside), original);
        SqliteStore reopened(Options());
        EXPECT_EQ(reopened.All(), (PrefMap{{"after", PrefValue::Int(1)}}));
        // Still the one error from the first open: the fresh file must load without a complaint.
        EXPECT_EQ(Errors().size(), 1u);
    }
};

// One way to spoil the database. The make function gets the folder for SaveOurs and the file path
// for raw SQL or bytes, and fault is the part of the error line that tells this case from the
// others.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& dir, const std::string& path)> make;
    const char* fault;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// The base is already a test fixture, so the parameter comes in through WithParamInterface, not
// through a second fixture class.
class SqliteStoreDamageCases : public SqliteStoreDamageTest, public ::testing::WithParamInterface<DamageCase> {};

// Marks a hand-made database with the store's own application id, so that it is refused for its
// layout and not as a foreign file.
const std::string kOurMarks = "PRAGMA application_id=" + std::to_string(SqliteStore::kApplicationId) + ";";

const DamageCase kDamageCases[] = {
    {"TextFile",
     [](const std::string&, const std::string& path) {
         std::string text;
         while (text.size() < 3000) text += "Money=1.5K; this is a text file, not a database\n";
         WriteBytes(path, text);
     },
     "cannot be read (file is not a database)"},
    {"ForeignDatabase",
     [](const std::string&, const std::string& path) {
         // No application id is set here, so SQLite leaves it at 0, which the message shows as
         // 0x00000000. The next case sets 1234, which is 0x000004d2.
         RawExec(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 12);");
     },
     "is not a save of this game (application id 0x00000000)"},
    {"OtherApplicationId",
     [](const std::string&, const std::string& path) {
         RawExec(path, "PRAGMA application_id=1234; CREATE TABLE prefs (key, kind, value);");
     },
     "is not a save of this game (application id 0x000004d2)"},
    {"NewerSchema",
     [](const std::string& dir, const std::string& path) {
         // A proper save first and then only the version raised, so the version is the one thing
         // that can be refused.
         SaveOurs(dir, {{"TotalDiamonds", PrefValue::Int(5)}});
         RawExec(path, "PRAGMA user_version=2;");
     },
     "has schema version 2, this build reads version 1"},
    {"WrongLayout",
     [](const std::string&, const std::string& path) {
         // The table has the right name, id and version but lacks the kind column.
         RawExec(path, kOurMarks + "PRAGMA user_version=1; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);");
     },
     "has no prefs table of the expected layout"},
    {"DamagedPage",
     [](const std::string& dir, const std::string& path) {
         // 400 values of 300 characters come to at least 120000 bytes, far more than the four
         // pages of 4096 that the check below asks for.
         PrefMap many;
         for (int n = 0; n < 400; ++n)
             many["key" + std::to_string(n)] = PrefValue::String(std::string(300, static_cast<char>('a' + n % 26)));
         SaveOurs(dir, many);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), std::size_t{4} * 4096);
         // SQLite numbers pages from 1, so bytes 8192 to 12287 are page 3, the page the expected
         // message names. The header in page 1 stays whole, which lets the file open and get as
         // far as the integrity check.
         for (std::size_t n = std::size_t{2} * 4096; n < std::size_t{3} * 4096; ++n) bytes[n] = static_cast<char>(0x5a);
         WriteBytes(path, bytes);
     },
     "failed the integrity check (*** in database main *** Page 3: "},
};

TEST_P(SqliteStoreDamageCases, IsMovedAsideWholeAndAFreshStoreWorks) {
    GetParam().make(_dir.Path(), DbPath());
    // A failed ASSERT inside make returns only from that lambda, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    _log->Clear();
    ExpectSetAside(GetParam().fault, ".damaged-" + kStamp);
}

INSTANTIATE_TEST_SUITE_P(Faults, SqliteStoreDamageCases, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreDamageTest, SideFilesGoAsideWithTheDatabase) {
    // A foreign database caught mid-run: its latest rows live only in its write-ahead log.
    const std::string other = _dir.File("other.sqlite");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the inserted rows stay in the -wal file and are not copied
    // into the main file.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE t (x); INSERT INTO t VALUES (1), (2), (3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both files are copied while the connection is open: closing the last connection would
    // checkpoint the log into the database and delete it.
    std::filesystem::copy_file(other, DbPath());
    std::filesystem::copy_file(other + "-wal", DbPath() + "-wal");
    sqlite3_close(db);
    const std::string wal = ReadBytes(DbPath() + "-wal");
    ASSERT_FALSE(wal.empty());

    ExpectSetAside("is not a save of this game", ".damaged-" + kStamp);
    // SQLite finds a log by adding -wal to the database's name, so the suffix has to come after
    // the stamp for the moved pair to belong together.
    EXPECT_EQ(ReadBytes(DbPath() + ".damaged-" + kStamp + "-wal"), wal);

    // The rows are all there for whoever looks at the set-aside copy.
    ASSERT_EQ(sqlite3_open((DbPath() + ".damaged-" + kStamp).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // The main file alone does not hold these rows, so a count of 3 shows that SQLite read the
    // moved log along with it.
    EXPECT_EQ(sqlite3_column_int(count, 0), 3);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// The clock does not move between the two opens, so both copies want the same name and the second
// gets -2 added. The different fill bytes show that neither copy overwrote the other.
TEST_F(SqliteStoreDamageTest, DamageTwiceInOneSecondKeepsBothCopies) {
    WriteBytes(DbPath(), std::string(2048, '\x01'));
    { SqliteStore store(Options()); }
    WriteBytes(DbPath(), std::string(2048, '\x02'));
    // Drops the error of the first open, since ExpectSetAside accepts exactly one.
    _log->Clear();
    ExpectSetAside("file is not a database", ".damaged-" + kStamp + "-2");
    EXPECT_EQ(ReadBytes(DbPath() + ".damaged-" + kStamp), std::string(2048, '\x01'));
}

// ExpectSetAside compares the bytes of a file, so the checks are written out here for a folder.
// The note inside shows that the folder moved with its contents.
TEST_F(SqliteStoreDamageTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    std::filesystem::create_directory(DbPath());
    WriteBytes(DbPath() + "/note.txt", "left here");
    {
        SqliteStore store(Options());
        EXPECT_TRUE(store.IsPersistent());
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(DbPath() + " cannot be opened"), std::string::npos) << errors[0];
        store.SetInt("a", 1);
        store.Save();
    }
    EXPECT_EQ(ReadBytes(DbPath() + ".damaged-" + kStamp + "/note.txt"), "left here");
    SqliteStore reopened(Options());
    EXPECT_EQ(reopened.GetInt("a"), 1);
}

TEST_F(SqliteStoreDamageTest, JournalFilesWithoutADatabaseToGoWithAreSetAside) {
    struct Case {
        const char* side;
        // True also puts a zero-byte database beside the journal. That file then has to go aside
        // too, while a missing one must not leave a set-aside database behind.
        bool emptyDatabase;
        const char* fault;
    };
    const Case cases[] = {
        {"-wal", false, " is missing, but its journal files are there; moved it to "},
        {"-wal", true, " is empty, but its journal files are not; moved it to "},
        {"-journal", false, " is missing, but its journal files are there; moved it to "},
        {"-journal", true, " is empty, but its journal files are not; moved it to "},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.side) + (c.emptyDatabase ? " next to an empty file" : " alone"));
        // Starts each round in an empty folder. The stamp is the same every time, so copies from
        // the round before would clash with the names expected here.
        std::filesystem::remove_all(_dir.Path());
        std::filesystem::create_directory(_dir.Path());
        _log->Clear();
        // A different letter for each round, 'a' to 'd', so a journal left from another round
        // cannot pass for this one.
        const std::string journal = std::string(4096, static_cast<char>('a' + round++));
        WriteBytes(DbPath() + c.side, journal);
        if (c.emptyDatabase) WriteBytes(DbPath(), "");
        {
            SqliteStore store(Options());
            EXPECT_TRUE(store.IsPersistent());
            auto errors = Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(DbPath() + c.fault), std::string::npos) << errors[0];
            store.SetInt("a", 1);
            store.Save();
        }
        EXPECT_EQ(ReadBytes(DbPath() + ".damaged-" + kStamp + c.side), journal);
        EXPECT_EQ(std::filesystem::exists(DbPath() + ".damaged-" + kStamp), c.emptyDatabase);
        SqliteStore reopened(Options());
        EXPECT_EQ(reopened.GetInt("a"), 1);
    }
}

TEST_F(SqliteStoreDamageTest, AFileInUseByAnotherProcessIsLeftAlone) {
    SaveOurs(_dir.Path(), {{"TotalDiamonds", PrefValue::Int(5)}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // Holds an exclusive lock with an uncommitted change from 5 to 6 for as long as the store
    // below lives.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 6;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    SqliteStoreOptions options = Options();
    // No waiting for the lock, which is not released while this store is open.
    options.busyTimeoutMs = 0;
    {
        SqliteStore store(options);
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("TotalDiamonds", 7);
        EXPECT_EQ(store.GetInt("TotalDiamonds"), 7);  // the game plays on in memory
        store.Save();
        // The second failed Save must add no line of its own: the two errors expected are one for
        // the open and one for the first Save.
        store.Save();
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], "Key-value store: " + DbPath() +
                                 " is in use by another process (database is locked); this run will not save");
        EXPECT_EQ(errors[1].rfind("Key-value store: Save to " + DbPath() + " failed (no database is open)", 0), 0u);
    }
    // Committed only after the store is gone. The value read back has to be 6: 5 would mean the
    // commit was lost, 7 that the store wrote after all.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(std::filesystem::exists(DbPath() + ".damaged-" + kStamp));
    SqliteStore reopened(Options());
    EXPECT_EQ(reopened.GetInt("TotalDiamonds"), 6);  // the other process's commit, untouched by us
}

// Overwrites bytes in place; the patch replaces as many bytes as it has, so nothing after it
// shifts. The 100 bytes asked for are the size of SQLite's file header. A failed ASSERT returns
// only from here, so callers check HasFatalFailure.
void PatchHeader(const std::string& path, std::size_t at, const std::string& patch) {
    std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 100u);
    bytes.replace(at, patch.size(), patch);
    WriteBytes(path, bytes);
}

// The four bytes of the header that name the text encoding; SQLite writes 1, 2 or 3 there.
constexpr std::size_t kEncodingAt = 56;
// The length is given because the text holds zero bytes; without it the string would end after the
// first byte. The header stores numbers with the high byte first, so these four read as
// 0x19000000, or 419430400.
const std::string kBadEncoding("\x19\0\0\0", 4);

// One value of each kind. The expected error lines say "3 keys", so adding an entry here means
// changing them too.
const PrefMap kProgress = {{"TotalDiamonds", PrefValue::Int(7)},
                           {"TotalMoney", PrefValue::String(R"({"value":1.5,"moneyPrefix":1})")},
                           {"speed", PrefValue::Float(0.5f)}};

// Such a header reads, but a store that took it at its word would never save again: a bad
// encoding fails every statement after the next schema load, a bad write version makes the file
// read-only.
TEST_F(SqliteStoreDamageTest, AHeaderDamagedWithEveryRowReadableGoesAsideAndItsRowsToAFreshFile) {
    struct Case {
        std::size_t at;
        std::string patch;
        std::string fault;
    };
    // Read high byte first, 0 0 1 0 is 256 and 0 0 0 4 is 4, one past the last valid encoding. The
    // patch at 18 is a single byte with no zero in it, so a plain literal will do.
    const Case cases[] = {
        {kEncodingAt, kBadEncoding, "has a damaged header (text encoding 419430400)"},
        {kEncodingAt, std::string("\0\0\1\0", 4), "has a damaged header (text encoding 256)"},
        {kEncodingAt, std::string("\0\0\0\4", 4), "has a damaged header (text encoding 4)"},
        {18, "\x03", "has a damaged header (file format write version 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::filesystem::remove_all(_dir.Path());
        std::filesystem::create_directory(_dir.Path());
        // An older backup must not win over the newer rows the damaged file still holds.
        SaveOurs(_dir.Path(), {{"TotalDiamonds", PrefValue::Int(1)}});
        {
            // The backup is made after SaveOurs has deleted its own, so it is there when the
            // damage is found. It holds TotalDiamonds 1 and nothing else, which sets it apart from
            // the 7 saved next.
            SqliteStore older(Options());
            std::string error;
            ASSERT_TRUE(older.BackUp(error)) << error;
        }
        {
            SqliteStore store(Options());
            for (const auto& [key, value] : kProgress) store.Set(key, value);
            store.Save();
        }
        PatchHeader(DbPath(), c.at, c.patch);
        if (HasFatalFailure()) return;
        const std::string original = ReadBytes(DbPath());
        const std::string aside = DbPath() + ".damaged-" + kStamp;
        _log->Clear();
        {
            SqliteStore store(Options());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.All(), kProgress);
            EXPECT_EQ(store.SaveTrouble(), "");
            // Empty news means no backup was restored; the rows came out of the damaged file.
            EXPECT_EQ(store.TakeSaveNews(), "");
            EXPECT_EQ(Errors(),
                      std::vector<std::string>{"Key-value store: " + DbPath() + " " + c.fault + "; moved it to " +
                                               aside + " and wrote the store's 3 keys to a fresh file"});
            // A further save shows that the fresh file takes writes, which a store still working
            // on the damaged header could not do.
            store.SetInt("after", 1);
            store.Save();
            EXPECT_FALSE(store.HasPendingWrites());
        }
        EXPECT_EQ(ReadBytes(aside), original);
        SqliteStore reopened(Options());
        PrefMap expected = kProgress;
        expected["after"] = PrefValue::Int(1);
        EXPECT_EQ(reopened.All(), expected);
        EXPECT_EQ(Errors().size(), 1u);
    }
}

// The file goes bad under a running game (another program, a failing disk): a retry would fail
// the same way for good, so the file goes aside and the store writes all it holds afresh.
TEST_F(SqliteStoreDamageTest, DamageASaveMeetsSetsTheFileAsideAndWritesTheWholeStoreAfresh) {
    struct Case {
        const char* name;
        // Runs with the store open; an outside commit makes the store read the file again.
        std::function<void(const std::string& path)> damage;
        const char* fault;
    };
    const Case cases[] = {
        {"DamagedPage",
         [](const std::string& path) {
             // Setting the value to itself changes no data but still commits, so the open store
             // has to read its pages again. The checkpoint empties the write-ahead log into the
             // main file; otherwise pages in the log could hide the bytes spoiled next.
             RawExec(path, "UPDATE prefs SET value = value WHERE key = 'speed'; PRAGMA wal_checkpoint(TRUNCATE);");
             std::string bytes = ReadBytes(path);
             ASSERT_GE(bytes.size(), 2u * 4096);
             constexpr std::size_t kPage = 4096;
             // Fills page 2, bytes 4096 to 8191, and leaves the header in page 1 as it was.
             for (std::size_t n = kPage; n < 2 * kPage; ++n) bytes[n] = static_cast<char>(0x5a);
             WriteBytes(path, bytes);
         },
         "cannot be written (database disk image is malformed)"},
        {"DamagedHeader",
         [](const std::string& path) {
             // A schema change makes the store load the schema again, and meet the header.
             RawExec(path, "CREATE TABLE passing (x); DROP TABLE passing; PRAGMA wal_checkpoint(TRUNCATE);");
             PatchHeader(path, kEncodingAt, kBadEncoding);
         },
         "has a damaged header (text encoding 419430400)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(_dir.Path());
        std::filesystem::create_directory(_dir.Path());
        SaveOurs(_dir.Path(), kProgress);
        const std::string aside = DbPath() + ".damaged-" + kStamp;
        {
            SqliteStore store(Options());
            // The store has to hold all three keys before the damage, as the file can no longer be
            // relied on for them afterwards.
            ASSERT_EQ(store.All(), kProgress);
            c.damage(DbPath());
            if (HasFatalFailure()) return;
            _log->Clear();
            // Changes a key that already exists, so the count in the message stays at 3. The
            // reopened store must show this 8 beside the two values that were not touched.
            store.SetInt("TotalDiamonds", 8);
            store.Save();
            EXPECT_FALSE(store.HasPendingWrites());
            EXPECT_EQ(store.SaveTrouble(), "");
            EXPECT_EQ(Errors(),
                      std::vector<std::string>{"Key-value store: " + DbPath() + " " + c.fault + "; moved it to " +
                                               aside + " and wrote the store's 3 keys to a fresh file"});
            store.SetInt("after", 1);
            store.Save();
            EXPECT_FALSE(store.HasPendingWrites());
        }
        EXPECT_TRUE(std::filesystem::exists(aside));
        SqliteStore reopened(Options());
        PrefMap expected = kProgress;
        expected["TotalDiamonds"] = PrefValue::Int(8);
        expected["after"] = PrefValue::Int(1);
        EXPECT_EQ(reopened.All(), expected);
        // The save after the recovery and the reopen both have to pass without another error.
        EXPECT_EQ(Errors().size(), 1u);
    }
}

}  // namespace
