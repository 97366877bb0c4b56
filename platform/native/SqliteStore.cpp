#include "platform/native/SqliteStore.h"

#include "engine/log/Debug.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace strata {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with: INTEGER for int, REAL for float, TEXT for string. SQLite turns NaN into NULL, so a
// NULL float reads back as NaN; any other NULL is damage.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value CHECK (value IS NOT NULL OR kind = 'float')"
    ") WITHOUT ROWID";
constexpr const char* kExpectedColumns = "key,kind,value";

struct Fault {
    std::string text;
    bool busy = false;  // another process holds the file: not damage, so never set it aside
};

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Query = std::unique_ptr<sqlite3_stmt, Finalizer>;

// SQLite's reports may span lines (the integrity check does); a log line must not.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Fault ReadFault(sqlite3* db, int rc) {
    if (IsBusy(rc)) return {"is in use by another process (" + std::string(sqlite3_errmsg(db)) + ")", true};
    return {"cannot be read (" + std::string(sqlite3_errmsg(db)) + ")", false};
}

// Runs a statement without parameters that yields one value; `out` gets its first column.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Query query(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    out = sqlite3_column_int64(raw, 0);
    return SQLITE_OK;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Query query(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    out.clear();
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return rc;
    if (auto* text = sqlite3_column_text(raw, 0))
        out.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    return SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::optional<PrefValue> RowValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return std::nullopt;
    std::string kind = ColumnText(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (kind == "int" && storage == SQLITE_INTEGER) {
        std::int64_t v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return PrefValue::Int(static_cast<std::int32_t>(v));
    }
    if (kind == "float" && storage == SQLITE_NULL) return PrefValue::Float(std::numeric_limits<float>::quiet_NaN());
    if (kind == "float" && storage == SQLITE_FLOAT) {
        double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return PrefValue::Float(static_cast<float>(v));
    }
    if (kind == "string" && storage == SQLITE_TEXT) return PrefValue::String(ColumnText(row, 2));
    return std::nullopt;
}

std::optional<Fault> ReadRows(sqlite3* db, PrefMap& rows) {
    rows.clear();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    Query query(raw);
    if (rc != SQLITE_OK) return ReadFault(db, rc);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        auto value = RowValue(raw);
        // Keys are not logged: they may hold anything, line breaks included.
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT || !value)
            return Fault{"holds a row whose value does not match its kind"};
        rows[ColumnText(raw, 0)] = std::move(*value);
    }
    if (rc != SQLITE_DONE) return ReadFault(db, rc);
    return std::nullopt;
}

// Checks, without writing to it, that the file is a sound database of ours, and reads it.
std::optional<Fault> InspectFile(const std::string& path, int busyTimeoutMs, PrefMap& rows) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return Fault{"cannot be opened (" + std::string(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")"};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);

    std::int64_t applicationId = 0, tables = 0, version = 0;
    if ((rc = QueryInt(raw, "PRAGMA application_id", applicationId)) != SQLITE_OK) return ReadFault(raw, rc);
    if ((rc = QueryInt(raw, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) return ReadFault(raw, rc);
    // An empty database (say, one whose creation was cut short) holds nothing worth keeping.
    if (tables == 0 && (applicationId == 0 || applicationId == SqliteStore::kApplicationId)) return std::nullopt;
    if (applicationId != SqliteStore::kApplicationId) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08llx", static_cast<unsigned long long>(applicationId & 0xffffffff));
        return Fault{std::string("is not a save of this game (application id ") + id + ")"};
    }
    if ((rc = QueryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK) return ReadFault(raw, rc);
    if (version != SqliteStore::kSchemaVersion)
        return Fault{"has schema version " + std::to_string(version) + ", this build reads version " +
                     std::to_string(SqliteStore::kSchemaVersion)};
    std::string columns;
    rc = QueryText(raw, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
                   columns);
    if (rc != SQLITE_OK) return ReadFault(raw, rc);
    if (columns != kExpectedColumns) return Fault{"has no prefs table of the expected layout"};
    std::string integrity;
    if ((rc = QueryText(raw, "PRAGMA integrity_check(1)", integrity)) != SQLITE_OK) return ReadFault(raw, rc);
    if (integrity != "ok") return Fault{"failed the integrity check (" + OneLine(integrity) + ")"};
    return ReadRows(raw, rows);
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool HasContent(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

// Side files SQLite keeps next to a database; a stale one must never meet a fresh database.
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

}  // namespace

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(SqliteStoreOptions options)
    : _options(std::move(options)), _path((fs::path(_options.dataDir) / _options.fileName).string()) {
    Open();
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Open() {
    Close();
    _live.clear();
    std::error_code ec;
    fs::create_directories(_options.dataDir, ec);
    if (ec) Debug::LogError("Key-value store: cannot create the data directory " + _options.dataDir + " (" + ec.message() + ")");

    PrefMap rows;
    // SQLite deletes a log it finds next to a missing or empty database, even when it only
    // reads; whatever that log holds is not ours to lose, so it goes aside before SQLite looks.
    const bool present = Exists(_path);
    if (!HasContent(_path) && (Exists(_path + "-wal") || Exists(_path + "-journal"))) {
        if (!SetAside(present ? "is empty, but its journal files are not" : "is missing, but its journal files are there"))
            return;
    } else if (present) {
        auto fault = InspectFile(_path, _options.busyTimeoutMs, rows);
        if (fault && fault->busy) {
            Debug::LogError("Key-value store: " + _path + " " + fault->text + "; this run will not save");
            return;
        }
        if (fault) {
            rows.clear();
            if (!SetAside(fault->text)) return;
        }
    }
    if (!OpenForWriting()) return;
    _live = std::move(rows);
    Debug::Log("Key-value store: opened " + _path + " (" + std::to_string(_live.size()) + " keys)");
}

bool SqliteStore::OpenForWriting() {
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& what) {
        Debug::LogError("Key-value store: cannot open " + _path + " for writing (" + what + "); this run will not save");
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return fail(_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, _options.busyTimeoutMs);

    // WAL: a commit is one append to the log, made whole by its commit frame, so a kill at any
    // point leaves the last committed save readable. FULL syncs the log on every commit, so a
    // Save that returned also survives a power cut, not just a crash of the game.
    std::string mode;
    if ((rc = QueryText(_db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(sqlite3_errmsg(_db));
    if (mode != "wal") Debug::LogWarning("Key-value store: " + _path + " runs in journal mode " + mode + " (no WAL here)");
    if (sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(_db));
    if (_options.maxPageCount > 0) {
        std::string pragma = "PRAGMA max_page_count=" + std::to_string(_options.maxPageCount);
        if (QueryText(_db, pragma.c_str(), mode) != SQLITE_OK) return fail(sqlite3_errmsg(_db));
    }

    std::int64_t tables = 0;
    if ((rc = QueryInt(_db, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK) return fail(sqlite3_errmsg(_db));
    if (tables == 0) {
        // The marks and the table come in one transaction: a file is either empty or complete.
        std::string create = "BEGIN IMMEDIATE;"
                             "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                             "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";" +
                             kCreateTable + ";COMMIT;";
        if (sqlite3_exec(_db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string what = sqlite3_errmsg(_db);
            if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(what);
        }
    }

    auto prepare = [&](const char* sql, Statement& into) {
        sqlite3_stmt* raw = nullptr;
        bool ok = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
        into.reset(raw);
        return ok;
    };
    if (!prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 _upsert) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", _delete) || !prepare("DELETE FROM prefs", _deleteAll))
        return fail(sqlite3_errmsg(_db));
    return true;
}

void SqliteStore::Close() {
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

std::string SqliteStore::SetAsideName() const {
    std::string stem = _path + ".damaged-" + UtcStamp(_options.now());
    auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* side : kSideFiles)
            if (Exists(name + side)) return true;
        return false;
    };
    std::string name = stem;
    for (int n = 2; taken(name); ++n) name = stem + "-" + std::to_string(n);
    return name;
}

// Moves a damaged or foreign database out of the way, side files included; nothing is deleted.
bool SqliteStore::SetAside(const std::string& fault) {
    Close();
    std::string target = SetAsideName();
    std::error_code ec;
    if (Exists(_path)) fs::rename(_path, target, ec);
    for (const char* side : kSideFiles) {
        if (ec) break;
        if (Exists(_path + side)) fs::rename(_path + side, target + side, ec);
    }
    if (ec) {
        Debug::LogError("Key-value store: " + _path + " " + fault + " and cannot be moved aside (" + ec.message() +
                        "); this run will not save");
        return false;
    }
    Debug::LogError("Key-value store: " + _path + " " + fault + "; moved it to " + target + " and started an empty store");
    return true;
}

std::optional<PrefValue> SqliteStore::Get(const std::string& key) const {
    auto it = _live.find(key);
    if (it == _live.end()) return std::nullopt;
    return it->second;
}

void SqliteStore::Set(const std::string& key, PrefValue value) {
    _pending[key] = value;
    _live[key] = std::move(value);
}

bool SqliteStore::HasKey(const std::string& key) const { return _live.count(key) != 0; }

void SqliteStore::DeleteKey(const std::string& key) {
    _live.erase(key);
    _pending[key] = std::nullopt;
}

void SqliteStore::DeleteAll() {
    _live.clear();
    _pending.clear();
    _pendingDeleteAll = true;
}

void SqliteStore::Save() {
    if (!HasPendingWrites()) return;
    std::string error = "no database is open";
    if (_db && Commit(error)) {
        if (_failedSaves > 0)
            Debug::Log("Key-value store: saved to " + _path + " again after " + std::to_string(_failedSaves) + " failed attempts");
        _failedSaves = 0;
        _pending.clear();
        _pendingDeleteAll = false;
        return;
    }
    // Once per run of failures, so a full disk does not flood the log on every save.
    if (_failedSaves++ == 0)
        Debug::LogError("Key-value store: Save to " + _path + " failed (" + error + "); the changes are kept for the next Save");
}

bool SqliteStore::Step(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(_db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqliteStore::Commit(std::string& error) {
    auto rollback = [&] {
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return rollback();
    }
    if (_pendingDeleteAll && !Step(_deleteAll.get(), error)) return rollback();
    for (const auto& [key, value] : _pending) {
        sqlite3_stmt* statement = value ? _upsert.get() : _delete.get();
        // Keys and texts come from anywhere: always bound, never spliced into the SQL.
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            sqlite3_bind_text(statement, 2, PrefTypeName(value->type), -1, SQLITE_STATIC);
            switch (value->type) {
                case PrefType::Int: sqlite3_bind_int(statement, 3, value->i); break;
                case PrefType::Float:
                    if (std::isnan(value->f)) sqlite3_bind_null(statement, 3);
                    else sqlite3_bind_double(statement, 3, static_cast<double>(value->f));
                    break;
                case PrefType::String:
                    sqlite3_bind_text64(statement, 3, value->s.data(), value->s.size(), SQLITE_STATIC, SQLITE_UTF8);
                    break;
            }
        }
        if (!Step(statement, error)) return rollback();
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        return rollback();
    }
    return true;
}

PrefMap SqliteStore::Persisted() const {
    PrefMap rows;
    if (!_db) return rows;
    if (auto fault = ReadRows(_db, rows)) {
        Debug::LogError("Key-value store: " + _path + " " + fault->text);
        rows.clear();
    }
    return rows;
}

void SqliteStore::Reload() {
    _pending.clear();
    _pendingDeleteAll = false;
    _failedSaves = 0;
    // A full reopen: the file is checked again, and a damaged one is set aside as at start.
    Open();
}

}  // namespace strata
