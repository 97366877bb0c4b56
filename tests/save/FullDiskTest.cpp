// A full disk is not damage: on a small tmpfs filled to the last byte, a healthy save is kept
// as it is, the game plays on from it and tells the player, and saving resumes once there is
// room. Needs root (or the right to mount); skipped with the reason elsewhere.
#include "engine/log/Debug.h"
#include "game/economy/Money.h"
#include "game/economy/SavedGameRules.h"
#include "platform/native/SqliteStore.h"
#include "tests/platform/native/TempDir.h"
#include "tests/save/SimProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace strata;
using strata::test::TempDir;

namespace {

class SmallDisk {
public:
    SmallDisk() {
        if (::mount("tmpfs", _mount.Path().c_str(), "tmpfs", 0, "size=384k,mode=0700") != 0)
            _why = std::strerror(errno);
        else _mounted = true;
    }
    ~SmallDisk() {
        if (_mounted) ::umount2(_mount.Path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return _mounted; }
    const std::string& why() const { return _why; }
    std::string Data() const { return _mount.Path() + "/strata"; }

    // Writes zeros until the disk takes no more.
    void Fill() {
        int fd = ::open((_mount.Path() + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        char block[4096] = {};
        for (;;) {
            ssize_t n = ::write(fd, block, sizeof block);
            if (n <= 0) break;
        }
        // Whatever half block is left.
        while (::write(fd, block, 1) == 1) {}
        ::close(fd);
    }
    void Free() { std::filesystem::remove(_mount.Path() + "/filler"); }

private:
    TempDir _mount;
    bool _mounted = false;
    std::string _why;
};

#define REQUIRE_SMALL_DISK(disk) \
    if (!(disk).mounted())       \
    GTEST_SKIP() << "a tmpfs cannot be mounted here (" << (disk).why() << "); run as root to test a full disk"

SqliteStoreOptions Options(const std::string& dir) {
    SqliteStoreOptions options;
    options.dataDir = dir;
    options.rules = &SavedGameRules::Rules();
    return options;
}

bool AnythingSetAside(const std::string& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

TEST(FullDiskTest, ASaveThatMeetsAFullDiskKeepsItsChangesAndGoesThroughOnceThereIsRoom) {
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    SqliteStore store(Options(disk.Data()));
    store.SetInt("TotalDiamonds", 5);
    store.Save();
    disk.Fill();
    for (int n = 0; n < 400; ++n) store.SetString("Note" + std::to_string(n), std::string(500, 'x'));
    store.SetInt("TotalDiamonds", 6);
    store.Save();
    EXPECT_EQ(store.SaveTrouble(), "Progress can't be saved: the disk is full");
    EXPECT_EQ(store.GetInt("TotalDiamonds"), 6);  // the game plays on
    EXPECT_EQ(store.Persisted().at("TotalDiamonds").i, 5);
    disk.Free();
    store.Save();
    EXPECT_EQ(store.SaveTrouble(), "");
    EXPECT_EQ(SqliteStore(Options(disk.Data())).GetInt("TotalDiamonds"), 6);
    EXPECT_FALSE(AnythingSetAside(disk.Data()));
}

TEST(FullDiskTest, AHealthySaveOnAFullDiskAtLaunchIsPlayedOnAndNeverReplacedByANewGame) {
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    // A player's save, left by a killed run (its last commits still in the log).
    {
        test::SimProcess sim(disk.Data());
        sim.Ask({{"cmd", "launch"}});
        sim.Ask({{"cmd", "run"}, {"seconds", 30}});
        sim.Kill();
    }
    const PrefMap before = SqliteStore(Options(disk.Data())).Persisted();
    ASSERT_TRUE(before.count("TotalMoney"));
    disk.Fill();
    {
        test::SimProcess sim(disk.Data());
        sim.Ask({{"cmd", "launch"}});
        sim.Ask({{"cmd", "run"}, {"seconds", 10}});
        EXPECT_EQ(sim.Ask({{"cmd", "get"}, {"path", "SaveNotice._shown"}})["value"],
                  "Progress can't be saved: the disk is full");
        // Played on from the save, not from a new game.
        const auto money = Money::FromJsonText(before.at("TotalMoney").s);
        ASSERT_TRUE(money);
        const nlohmann::json now = sim.Ask({{"cmd", "get"}, {"path", "GameManager.totalMoney"}})["value"];
        EXPECT_GE(now["value"].get<double>() * std::pow(1000.0, now["moneyPrefix"].get<double>()), money->Purge());
        EXPECT_EQ(sim.Finish(), 0);
    }
    EXPECT_FALSE(AnythingSetAside(disk.Data()));
    disk.Free();
    // Once there is room the save is the player's, and the game saves again.
    test::SimProcess sim(disk.Data());
    const nlohmann::json saved = sim.Ask({{"cmd", "prefs"}, {"persisted", true}})["keys"];
    EXPECT_EQ(saved["TotalMoney"]["value"], before.at("TotalMoney").s);
    sim.Ask({{"cmd", "launch"}});
    sim.Ask({{"cmd", "run"}, {"seconds", 30}});
    EXPECT_EQ(sim.Ask({{"cmd", "get"}, {"path", "SaveNotice._shown"}})["value"], "");
    const nlohmann::json later = sim.Ask({{"cmd", "prefs"}, {"persisted", true}})["keys"];
    EXPECT_NE(later["TotalMoney"]["value"], before.at("TotalMoney").s);
}

TEST(FullDiskTest, ASaveStillInItsLogIsNeverOverwrittenByTheOlderFileAlone) {
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    // Killed in play: the last saves are in the write-ahead log, not yet in the file.
    {
        test::SimProcess sim(disk.Data());
        sim.Ask({{"cmd", "launch"}});
        sim.Ask({{"cmd", "run"}, {"seconds", 40}});
        sim.Kill();
    }
    // What the save holds with its log, and what the file alone holds: they differ.
    auto moneyOf = [](const std::vector<const char*>& files, const std::string& from) {
        TempDir copy;
        for (const char* file : files) std::filesystem::copy_file(from + "/" + file, copy.File(file));
        const PrefMap saved = SqliteStore(Options(copy.Path())).Persisted();
        return saved.count("TotalMoney") ? saved.at("TotalMoney").s : std::string();
    };
    const std::string withLog = moneyOf({"prefs.sqlite", "prefs.sqlite-wal"}, disk.Data());
    ASSERT_NE(withLog, moneyOf({"prefs.sqlite"}, disk.Data())) << "the kill left saves in the log";
    // Without its shared-memory file SQLite must make one before it reads the log, and a full
    // disk has no room for it: only the file alone can be read.
    std::filesystem::remove(disk.Data() + "/prefs.sqlite-shm");
    disk.Fill();
    {
        test::SimProcess sim(disk.Data());
        sim.Ask({{"cmd", "launch"}});
        sim.Ask({{"cmd", "run"}, {"seconds", 20}});
        EXPECT_EQ(sim.Ask({{"cmd", "get"}, {"path", "SaveNotice._shown"}})["value"],
                  "Progress can't be saved: the disk is full");
        // Room again while this run plays on from the older file: still it writes nothing.
        disk.Free();
        sim.Ask({{"cmd", "run"}, {"seconds", 10}});
        EXPECT_EQ(sim.Finish(), 0);
    }
    // The killed run's last save, whole.
    test::SimProcess sim(disk.Data());
    EXPECT_EQ(sim.Ask({{"cmd", "prefs"}, {"persisted", true}})["keys"]["TotalMoney"]["value"], withLog);
    EXPECT_FALSE(AnythingSetAside(disk.Data()));
}

}  // namespace
