#pragma once
// The desktop key-value store: one SQLite database file in the data directory.
// Reads come from a copy in memory; Save() writes every pending change in one transaction, so
// a crash or a kill leaves either the previous save or the new one on disk, never a mix.
//
// What can go wrong, and what it costs:
// - a row of the wrong kind or out of range: that row only (dropped, with a warning naming it);
// - a file SQLite shows damaged, or not ours: it is set aside (the newest few such copies are
//   kept) and the newest good backup is restored, else the game starts afresh; when every row
//   could still be read (a damaged header), or a Save finds the file gone bad, the whole store
//   in memory goes to a fresh file instead;
// - an I/O error (a full disk, EIO, no permission): the file is kept as it is, the game plays on
//   from what could be read, the player is told, and every later Save tries again.
// Backups: after a good Save, at most one per `backupInterval`, as prefs.sqlite.backup-<UTC>;
// the newest `backupsKept` stay, and beyond them the newest of each of `dailyBackupsKept` days.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveRules.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace strata {

struct SqliteStoreOptions {
    // Folder that holds the database; created when missing.
    std::string dataDir = ".";
    std::string fileName = "prefs.sqlite";
    // Upper bound on the database size in pages (0: none). Writes beyond it fail like a full disk.
    std::uint32_t maxPageCount = 0;
    // How long to wait for another process holding the file before giving up on a read or Save.
    int busyTimeoutMs = 2000;
    // Wall clock that stamps the names of databases set aside as damaged, and of backups.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
    // The game's rules for its keys; a row that breaks one is dropped on reading. Null: kinds only.
    const SaveRules* rules = nullptr;
    std::chrono::seconds backupInterval{10 * 60};
    int backupsKept = 5;
    int dailyBackupsKept = 7;
    int damagedKept = 3;
};

class SqliteStore final : public KeyValueStore {
public:
    explicit SqliteStore(SqliteStoreOptions options);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    PrefMap All() const override { return _live; }
    PrefMap Persisted() const override;
    void Reload() override;
    std::uint64_t Revision() const override { return _revision; }

    std::string SaveTrouble() const override { return _trouble; }
    std::string TakeSaveNews() override { return std::exchange(_news, {}); }
    bool BackUp(std::string& error) override;

    const std::string& Path() const { return _path; }
    // The backups in the data folder, oldest first.
    std::vector<std::string> Backups() const;
    // False when no database could be opened: the game goes on, but nothing is saved.
    bool IsPersistent() const { return _db != nullptr; }
    bool HasPendingWrites() const { return _pendingDeleteAll || !_pending.empty(); }

    // Marks the file as ours: "STRA" in the SQLite header.
    static constexpr std::int32_t kApplicationId = 0x53545241;
    static constexpr std::int32_t kSchemaVersion = 1;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void Open();
    bool OpenForWriting();
    void Close();
    bool SetAside(const std::string& fault);
    // The fault of the file behind a failed Save when it is damage, not the disk or the system.
    std::optional<std::string> DamageBehind(int code, const std::string& error) const;
    // Writes the whole store to a fresh file in the place of one just set aside.
    bool WriteAfresh(const std::string& fault);
    std::string SetAsideName() const;
    bool Commit(std::string& error, int& code);
    bool Step(sqlite3_stmt* statement, std::string& error, int& code);
    // Puts the newest backup that reads back whole in the place of the set-aside file.
    bool RestoreNewestBackup(PrefMap& rows);
    void MaybeBackUp();
    bool WriteBackup(std::string& error);
    void PruneBackups();
    void PruneSetAside();

    std::string _trouble;
    std::string _news;
    // Nothing could be read from a file that is there: this run must never write over it.
    bool _keepFileUntouched = false;
    // The file was read but could not be opened for writing: every Save tries again, and then
    // writes the whole store, since the file may hold commits the copy in memory never saw.
    bool _retryOpen = false;
    std::chrono::system_clock::time_point _lastBackup{};
    std::map<std::string, bool> _warnedKeys;
    // Where the damaged file of this open went, and why, for the line that says what came next.
    std::string _setAsideAs;
    std::string _setAsideFault;
    SqliteStoreOptions _options;
    std::string _path;
    sqlite3* _db = nullptr;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;

    PrefMap _live;
    // Moves on every change of _live, so settings read every frame can be kept between changes.
    std::uint64_t _revision = NewRevision();
    // Changes since the last Save: a value to write, or none for a key to delete.
    std::map<std::string, std::optional<PrefValue>> _pending;
    bool _pendingDeleteAll = false;
    int _failedSaves = 0;
};

}  // namespace strata
