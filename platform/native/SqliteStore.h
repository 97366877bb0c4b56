#pragma once
// The desktop key-value store: one SQLite database file in the data directory.
// Reads come from a copy in memory; Save() writes every pending change in one transaction, so
// a crash or a kill leaves either the previous save or the new one on disk, never a mix.
#include "engine/store/KeyValueStore.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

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
    // Wall clock that stamps the names of databases set aside as damaged.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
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

    const std::string& Path() const { return _path; }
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
    std::string SetAsideName() const;
    bool Commit(std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);

    SqliteStoreOptions _options;
    std::string _path;
    sqlite3* _db = nullptr;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;

    PrefMap _live;
    // Changes since the last Save: a value to write, or none for a key to delete.
    std::map<std::string, std::optional<PrefValue>> _pending;
    bool _pendingDeleteAll = false;
    int _failedSaves = 0;
};

}  // namespace strata
