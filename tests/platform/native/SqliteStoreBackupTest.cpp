// Rotating backups of good saves, and the newest good one back in place of a damaged save.
#include "tests/platform/native/StoreFixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

using namespace strata;
using strata::test::ReadBytes;
using strata::test::StoreFixture;
using strata::test::WriteBytes;

namespace {

constexpr std::time_t kStart = 1735787045;  // 2025-01-02 03:04:05 UTC

class SqliteStoreBackupTest : public StoreFixture<> {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The player is told the local time of the backup; here local is UTC.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    SqliteStoreOptions Options() {
        SqliteStoreOptions options = StoreFixture::Options();
        options.now = [this] { return std::chrono::system_clock::from_time_t(kStart + _seconds); };
        return options;
    }
    std::vector<std::string> Names(const std::vector<std::string>& paths) {
        std::vector<std::string> names;
        names.reserve(paths.size());
        for (const auto& p : paths) names.push_back(std::filesystem::path(p).filename().string());
        return names;
    }
    // One save of `generation` at `seconds` after the start.
    // Seconds after the start: a test spans days at most, well inside an int.
    void SaveAt(int seconds, int generation) {
        _seconds = seconds;
        SqliteStore store(Options());
        store.SetInt("TotalDiamonds", generation);
        store.Save();
    }

    std::time_t _seconds = 0;
};

TEST_F(SqliteStoreBackupTest, AtMostOnePerTenMinutesTheNewestFiveAndOneADayKept) {
    SaveAt(0, 1);
    SaveAt(9 * 60, 2);  // too soon for another
    SqliteStore probe(Options());
    EXPECT_EQ(Names(probe.Backups()), std::vector<std::string>{"prefs.sqlite.backup-20250102T030405Z"});
    // Every eleven minutes for a while, then a save a day later.
    for (int n = 1; n <= 8; ++n) SaveAt(n * 11 * 60, 10 + n);
    SaveAt(24 * 3600, 99);
    const std::vector<std::string> kept = Names(SqliteStore(Options()).Backups());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"prefs.sqlite.backup-20250102T035905Z", "prefs.sqlite.backup-20250102T041005Z",
                                        "prefs.sqlite.backup-20250102T042105Z", "prefs.sqlite.backup-20250102T043205Z",
                                        "prefs.sqlite.backup-20250103T030405Z"}))
        << "the newest five; the day before is among them";
    for (const auto& name : kept)
        EXPECT_EQ(std::filesystem::status(_dir.File(name)).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SqliteStoreBackupTest, OlderDaysKeepTheirNewestBackupBeyondTheNewestFive) {
    for (int day = 0; day < 10; ++day) SaveAt(day * 24 * 3600, day);
    const std::vector<std::string> kept = Names(SqliteStore(Options()).Backups());
    // Five recent ones and seven days before them: but there are only ten days in all.
    EXPECT_EQ(kept.size(), 10u);
    for (int day = 10; day < 20; ++day) SaveAt(day * 24 * 3600, day);
    EXPECT_EQ(Names(SqliteStore(Options()).Backups()).size(), 12u);
}

TEST_F(SqliteStoreBackupTest, ADamagedSaveIsSetAsideAndTheNewestGoodBackupComesBack) {
    SaveAt(0, 1);
    SaveAt(14 * 60 + 57, 2);  // opening, it keeps the good save it found (1) as the backup of 03:19
    SaveAt(20 * 60, 3);       // saved, but not yet backed up
    ASSERT_EQ(SqliteStore(Options()).Backups().size(), 2u);
    std::string bytes = ReadBytes(_dir.File("prefs.sqlite"));
    WriteBytes(_dir.File("prefs.sqlite"), std::string(4096, 'x'));
    _seconds = std::time_t{30} * 60;
    _log->Clear();
    SqliteStore store(Options());
    EXPECT_EQ(store.GetInt("TotalDiamonds"), 1);
    EXPECT_EQ(store.TakeSaveNews(), "Restored from the backup of 03:19");
    EXPECT_EQ(store.TakeSaveNews(), "");
    ASSERT_FALSE(_log->Since(0).empty());
    const std::string line = _log->Since(0)[0].text;
    EXPECT_NE(line.find("; moved it to " + _dir.File("prefs.sqlite") +
                        ".damaged-20250102T033405Z and restored the backup of 2025-01-02 03:19:02 UTC"),
              std::string::npos)
        << line;
    store.SetInt("TotalDiamonds", 4);
    store.Save();
    EXPECT_EQ(SqliteStore(Options()).GetInt("TotalDiamonds"), 4);
}

TEST_F(SqliteStoreBackupTest, ADamagedBackupIsPassedOverForAnOlderOne) {
    SaveAt(0, 1);
    SaveAt(11 * 60, 2);
    const auto backups = SqliteStore(Options()).Backups();
    ASSERT_EQ(backups.size(), 2u);
    WriteBytes(backups[1], "not a database at all, not even close; " + std::string(4000, 'y'));
    WriteBytes(_dir.File("prefs.sqlite"), std::string(4096, 'x'));
    SqliteStore store(Options());
    EXPECT_EQ(store.GetInt("TotalDiamonds"), 1);
    EXPECT_EQ(store.TakeSaveNews(), "Restored from the backup of 03:04");
}

TEST_F(SqliteStoreBackupTest, SetAsideCopiesOfDamagedSavesDoNotPileUp) {
    for (int n = 0; n < 6; ++n) {
        _seconds = n;
        WriteBytes(_dir.File("prefs.sqlite"), std::string(2048, static_cast<char>('a' + n)));
        SqliteStore store(Options());
    }
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            aside.push_back(entry.path().filename().string());
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(aside, (std::vector<std::string>{"prefs.sqlite.damaged-20250102T030408Z",
                                               "prefs.sqlite.damaged-20250102T030409Z",
                                               "prefs.sqlite.damaged-20250102T030410Z"}));
    EXPECT_EQ(ReadBytes(_dir.File("prefs.sqlite.damaged-20250102T030410Z")), std::string(2048, 'f'));
}

}  // namespace
