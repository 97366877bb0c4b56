#include "platform/native/SqliteStore.h"

#include "engine/log/Debug.h"
#include "platform/native/PrivateFiles.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

namespace strata {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with: INTEGER for int, REAL for float, TEXT for string. Builds before this one wrote a
// NaN float as NULL; such a row is dropped on reading, and no float that is not finite is saved.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value CHECK (value IS NOT NULL OR kind = 'float')"
    ") WITHOUT ROWID";
constexpr const char* kExpectedColumns = "key,kind,value";

enum class FaultKind {
    Damage,  // SQLite shows the file damaged, or it is not ours: it goes aside
    Busy,    // another process holds the file
    Io,      // the disk or the system would not let us read: the file stays as it is
};

struct Fault {
    std::string text;
    FaultKind kind = FaultKind::Damage;
    // The damage spared the rows: every one of them was read, so they go to a fresh file
    // rather than being traded for an older backup.
    bool rowsRead = false;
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

// Only these say something about the file's bytes; everything else is the disk or the system.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

Fault ReadFault(sqlite3* db, int rc) {
    if (IsBusy(rc)) return {"is in use by another process (" + std::string(sqlite3_errmsg(db)) + ")", FaultKind::Busy};
    return {"cannot be read (" + std::string(sqlite3_errmsg(db)) + ")",
            IsDamage(rc) ? FaultKind::Damage : FaultKind::Io};
}

bool DiskFull(const std::string& folder) {
    struct statvfs info {};
    return ::statvfs(folder.c_str(), &info) == 0 && info.f_bavail == 0;
}

// What the player is told when a save does not reach the disk. SQLite reports a full disk met
// while it makes its side files as a plain I/O error; the system's own error tells them apart.
std::string TroubleFor(int rc, sqlite3* db, const std::string& folder) {
    if ((db && sqlite3_system_errno(db) == ENOSPC) || DiskFull(folder))
        return "Progress can't be saved: the disk is full";
    switch (rc & 0xff) {
        case SQLITE_FULL: return "Progress can't be saved: the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return "Progress can't be saved: the save file may not be written";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "Progress can't be saved: another program holds the save";
        default: return "Progress can't be saved: the disk reports an error";
    }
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

std::optional<PrefValue> RowValue(sqlite3_stmt* row, std::string& why) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        why = "it has no kind";
        return std::nullopt;
    }
    std::string kind = ColumnText(row, 1);
    int storage = sqlite3_column_type(row, 2);
    if (kind == "int" && storage == SQLITE_INTEGER) {
        std::int64_t v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return PrefValue::Int(static_cast<std::int32_t>(v));
        why = "its int does not fit in 32 bits";
        return std::nullopt;
    }
    if (kind == "float" && storage == SQLITE_FLOAT) {
        double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX) return PrefValue::Float(static_cast<float>(v));
        why = "its float is out of range";
        return std::nullopt;
    }
    if (kind == "string" && storage == SQLITE_TEXT) return PrefValue::String(ColumnText(row, 2));
    why = "its value is not of its kind " + OneLine(kind.substr(0, 16));
    return std::nullopt;
}

// A bad row costs only itself: it is left out with a warning that names its key.
std::optional<Fault> ReadRows(sqlite3* db, PrefMap& rows, const SaveRules* rules, const std::string& path, bool warn) {
    rows.clear();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    Query query(raw);
    if (rc != SQLITE_OK) return ReadFault(db, rc);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
            if (warn)
                Debug::LogWarning("Key-value store: " + path +
                                  " holds a row without a text key; dropped it, the rest of the save is kept");
            continue;
        }
        std::string key = ColumnText(raw, 0);
        std::string why;
        std::optional<PrefValue> value = RowValue(raw, why);
        if (value) {
            if (auto problem = rules ? rules->Problem(key, *value) : SaveRules::KindProblem(*value)) {
                why = "its value " + *problem;
                value.reset();
            }
        }
        if (!value) {
            if (warn)
                Debug::LogWarning("Key-value store: dropped the row " + SaveRules::Printable(key) + " of " + path +
                                  " (" + why + "); the rest of the save is kept");
            continue;
        }
        rows[std::move(key)] = std::move(*value);
    }
    if (rc != SQLITE_DONE) return ReadFault(db, rc);
    return std::nullopt;
}

// Header fields that let a file read but never take a save: a text encoding other than UTF-8 or
// UTF-16 reads once, then fails every statement after the next schema load (a backup or a
// Save) with a plain error that looks like no damage at all.
std::optional<Fault> CheckHeader(const std::string& header) {
    if (header.size() < 100) return std::nullopt;
    auto field = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t n = 0; n < 4; ++n) v = v << 8 | static_cast<unsigned char>(header[at + n]);
        return v;
    };
    // A write version past 2 makes SQLite take the file read-only: it reads, and never saves.
    if (auto write = static_cast<unsigned char>(header[18]); write != 1 && write != 2)
        return Fault{"has a damaged header (file format write version " + std::to_string(write) + ")",
                     FaultKind::Damage, true};
    if (std::uint32_t encoding = field(56); encoding > 3)
        return Fault{"has a damaged header (text encoding " + std::to_string(encoding) + ")", FaultKind::Damage, true};
    return std::nullopt;
}

// Checks an open connection, without writing to it, for a sound database of ours, and reads it.
// `header` holds the file's first bytes as they are on disk.
std::optional<Fault> CheckAndRead(sqlite3* raw, PrefMap& rows, const SaveRules* rules, const std::string& path,
                                  bool warn, const std::string& header) {
    int rc;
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
    rc = QueryText(
        raw, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)", columns);
    if (rc != SQLITE_OK) return ReadFault(raw, rc);
    if (columns != kExpectedColumns) return Fault{"has no prefs table of the expected layout"};
    std::string integrity;
    if ((rc = QueryText(raw, "PRAGMA integrity_check(1)", integrity)) != SQLITE_OK) return ReadFault(raw, rc);
    if (integrity != "ok") return Fault{"failed the integrity check (" + OneLine(integrity) + ")"};
    if (auto fault = ReadRows(raw, rows, rules, path, warn)) return fault;
    return CheckHeader(header);
}

// The first page's header as the file holds it; what cannot be read is left to SQLite to report.
std::string ReadHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header(100, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(in ? header.size() : 0);
    return header;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

std::optional<Fault> InspectFile(const std::string& path, int busyTimeoutMs, PrefMap& rows, const SaveRules* rules,
                                 bool warn) {
    // Whatever sits in the place of the file and is no file at all is not a save.
    if (IsFolder(path)) return Fault{"cannot be opened (it is a folder)"};
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        return Fault{"cannot be opened (" + std::string(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ")",
                     IsDamage(rc) ? FaultKind::Damage : FaultKind::Io};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    return CheckAndRead(raw, rows, rules, path, warn, ReadHeader(path));
}

// The same checks on the file's bytes in memory: when the disk is full SQLite cannot make the
// side files it reads through, but the save itself can still be read.
std::optional<Fault> InspectImage(const std::string& path, PrefMap& rows, const SaveRules* rules) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fault{"cannot be read (" + std::string(std::strerror(errno)) + ")", FaultKind::Io};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fault{"cannot be read (input/output error)", FaultKind::Io};
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return Fault{"cannot be read (out of memory)", FaultKind::Io};
    }
    Connection db(raw);
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!image && !bytes.empty()) return Fault{"cannot be read (out of memory)", FaultKind::Io};
    std::memcpy(image, bytes.data(), bytes.size());
    // A copy in memory has no log beside it: mark it as a file of the rollback-journal kind
    // (header bytes 18 and 19), or SQLite would look for the log and refuse.
    if (bytes.size() >= 100 && image[18] == 2 && image[19] == 2) image[18] = image[19] = 1;
    if (sqlite3_deserialize(raw, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return Fault{"cannot be read (" + std::string(sqlite3_errmsg(raw)) + ")", FaultKind::Io};
    sqlite3_extended_result_codes(raw, 1);
    return CheckAndRead(raw, rows, rules, path, true, bytes.substr(0, 100));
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

// Files of one family in the data folder: "<path><infix><UTC stamp>[-n]" (not their side files
// nor a copy still being written), oldest first.
std::vector<std::string> Family(const std::string& path, const std::string& infix) {
    struct Entry {
        std::string stamp;
        int number;
        std::string path;
    };
    std::vector<Entry> found;
    const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + infix;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        if (rest.size() < 16 || rest[15] != 'Z') continue;
        int number = 1;
        if (rest.size() > 16) {
            if (rest[16] != '-' || rest.size() > 26 || rest.find_first_not_of("0123456789", 17) != std::string::npos ||
                rest.size() == 17)
                continue;
            number = std::atoi(rest.c_str() + 17);
        }
        found.push_back({rest.substr(0, 16), number, entry.path().string()});
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& e : found) names.push_back(std::move(e.path));
    return names;
}

void RemoveWithSideFiles(const std::string& name) {
    std::error_code ec;
    fs::remove_all(name, ec);
    for (const char* side : kSideFiles) fs::remove(name + side, ec);
}

// "2025-01-02 03:04:05 UTC" from a name's stamp, and the local "14:02" for the player.
std::optional<std::time_t> StampTime(const std::string& name, const std::string& infix) {
    std::size_t at = name.rfind(infix);
    if (at == std::string::npos) return std::nullopt;
    std::tm utc{};
    if (!strptime(name.c_str() + at + infix.size(), "%Y%m%dT%H%M%SZ", &utc)) return std::nullopt;
    return timegm(&utc);
}

std::string LocalClock(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

std::string UtcText(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

constexpr const char* kBackupInfix = ".backup-";
constexpr const char* kDamagedInfix = ".damaged-";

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
    _revision = NewRevision();
    _trouble.clear();
    _keepFileUntouched = false;
    _retryOpen = false;
    std::string folderError;
    if (!PrivateFiles::MakeFolder(_options.dataDir, folderError))
        Debug::LogError("Key-value store: cannot create the data directory " + _options.dataDir + " (" + folderError +
                        ")");
    _lastBackup = {};
    if (auto backups = Backups(); !backups.empty())
        if (auto stamp = StampTime(backups.back(), kBackupInfix))
            _lastBackup = std::chrono::system_clock::from_time_t(*stamp);

    PrefMap rows;
    // SQLite deletes a log it finds next to a missing or empty database, even when it only
    // reads; whatever that log holds is not ours to lose, so it goes aside before SQLite looks.
    const bool present = Exists(_path);
    bool restored = false;
    if (!HasContent(_path) && (Exists(_path + "-wal") || Exists(_path + "-journal"))) {
        if (!SetAside(present ? "is empty, but its journal files are not"
                              : "is missing, but its journal files are there"))
            return;
        restored = RestoreNewestBackup(rows);
    } else if (present) {
        auto fault = InspectFile(_path, _options.busyTimeoutMs, rows, _options.rules, true);
        if (fault && fault->kind == FaultKind::Busy) {
            Debug::LogError("Key-value store: " + _path + " " + fault->text + "; this run will not save");
            _trouble = "Progress can't be saved: another program holds the save";
            _keepFileUntouched = true;
            return;
        }
        if (fault && fault->kind == FaultKind::Io) {
            // Not the file's fault: it stays as it is. Its bytes may still read in memory.
            rows.clear();
            if (auto imageFault = InspectImage(_path, rows, _options.rules);
                imageFault && imageFault->kind != FaultKind::Io) {
                fault = imageFault;
            } else if (imageFault) {
                rows.clear();
                Debug::LogError("Key-value store: " + _path + " " + fault->text +
                                "; the file is kept as it is and this run will not save");
                _trouble = DiskFull(_options.dataDir) ? "Progress can't be saved: the disk is full"
                                                      : "Progress can't be saved: the save cannot be read";
                _keepFileUntouched = true;
                return;
            } else if (HasContent(_path + "-wal")) {
                // Its log may hold saves newer than the file alone: the game plays on from what
                // could be read, but this run must not write that older state over them.
                Debug::LogError("Key-value store: " + _path + " " + fault->text + "; read its " +
                                std::to_string(rows.size()) +
                                " keys from the file alone (not its log), and this run will not save over it");
                _trouble = DiskFull(_options.dataDir) ? "Progress can't be saved: the disk is full"
                                                      : "Progress can't be saved: the save cannot be read";
                _keepFileUntouched = true;
                _live = std::move(rows);
                return;
            } else {
                Debug::LogWarning("Key-value store: " + _path + " " + fault->text + "; read its " +
                                  std::to_string(rows.size()) + " keys from a copy in memory");
                fault.reset();
            }
        }
        if (fault && fault->rowsRead) {
            // Nothing of the save is lost with the file: the game plays on from all it read.
            _live = std::move(rows);
            if (!SetAside(fault->text) || !WriteAfresh(fault->text)) return;
            Debug::Log("Key-value store: opened " + _path + " (" + std::to_string(_live.size()) + " keys)");
            MaybeBackUp();
            return;
        }
        if (fault) {
            rows.clear();
            if (!SetAside(fault->text)) return;
            restored = RestoreNewestBackup(rows);
        }
    }
    _live = std::move(rows);
    if (!OpenForWriting()) {
        // The disk may make room later: every Save tries again.
        _retryOpen = true;
        return;
    }
    Debug::Log("Key-value store: opened " + _path + " (" + std::to_string(_live.size()) + " keys)");
    // A save that has just passed the checks is a good one to keep.
    if (!restored) MaybeBackUp();
}

bool SqliteStore::OpenForWriting() {
    // SQLite gives its side files the mode of the database, so the first one sets them all.
    if (!Exists(_path)) PrivateFiles::Touch(_path);
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& what) {
        if (!_retryOpen) {
            Debug::LogError("Key-value store: cannot open " + _path + " for writing (" + what +
                            "); saves will be tried again");
            _trouble = TroubleFor(_db ? sqlite3_extended_errcode(_db) : rc, _db, _options.dataDir);
        }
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
    if (mode != "wal")
        Debug::LogWarning("Key-value store: " + _path + " runs in journal mode " + mode + " (no WAL here)");
    if (sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(_db));
    if (_options.maxPageCount > 0) {
        std::string pragma = "PRAGMA max_page_count=" + std::to_string(_options.maxPageCount);
        if (QueryText(_db, pragma.c_str(), mode) != SQLITE_OK) return fail(sqlite3_errmsg(_db));
    }

    std::int64_t tables = 0;
    if ((rc = QueryInt(_db, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK)
        return fail(sqlite3_errmsg(_db));
    if (tables == 0) {
        // The marks and the table come in one transaction: a file is either empty or complete.
        std::string create =
            "BEGIN IMMEDIATE;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) + ";" + kCreateTable + ";COMMIT;";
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

// Moves a damaged or foreign database out of the way, side files included.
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
        _trouble = "Progress can't be saved: the damaged save cannot be moved aside";
        _keepFileUntouched = true;
        return false;
    }
    PruneSetAside();
    _setAsideAs = target;
    _setAsideFault = fault;
    return true;
}

std::vector<std::string> SqliteStore::Backups() const { return Family(_path, kBackupInfix); }

void SqliteStore::PruneSetAside() {
    std::vector<std::string> aside = Family(_path, kDamagedInfix);
    // Journal files set aside alone have no database of their own to list them by.
    std::error_code ec;
    const fs::path folder = fs::path(_path).parent_path().empty() ? fs::path(".") : fs::path(_path).parent_path();
    const std::string prefix = fs::path(_path).filename().string() + kDamagedInfix;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().string();
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        for (const char* side : kSideFiles) {
            std::size_t n = std::strlen(side);
            if (name.size() > n && name.compare(name.size() - n, n, side) == 0) {
                std::string base = name.substr(0, name.size() - n);
                if (!Exists(base) && std::find(aside.begin(), aside.end(), base) == aside.end()) aside.push_back(base);
            }
        }
    }
    std::sort(aside.begin(), aside.end());
    const std::size_t keep = static_cast<std::size_t>(std::max(1, _options.damagedKept));
    for (std::size_t n = 0; aside.size() > keep && n < aside.size() - keep; ++n) {
        RemoveWithSideFiles(aside[n]);
        Debug::Log("Key-value store: removed the old damaged copy " + aside[n]);
    }
}

bool SqliteStore::RestoreNewestBackup(PrefMap& rows) {
    std::vector<std::string> backups = Backups();
    for (auto it = backups.rbegin(); it != backups.rend(); ++it) {
        PrefMap read;
        if (auto fault = InspectFile(*it, _options.busyTimeoutMs, read, _options.rules, false)) {
            Debug::LogWarning("Key-value store: the backup " + *it + " " + fault->text + "; trying an older one");
            continue;
        }
        std::ifstream in(*it, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!in || !PrivateFiles::Replace(_path, bytes, error)) {
            Debug::LogWarning("Key-value store: the backup " + *it + " cannot be copied back (" + error + ")");
            continue;
        }
        auto stamp = StampTime(*it, kBackupInfix);
        Debug::LogError("Key-value store: " + _path + " " + _setAsideFault + "; moved it to " + _setAsideAs +
                        " and restored the backup of " + (stamp ? UtcText(*stamp) : *it));
        _news = "Restored from the backup of " + (stamp ? LocalClock(*stamp) : std::string("earlier"));
        rows = std::move(read);
        return true;
    }
    Debug::LogError("Key-value store: " + _path + " " + _setAsideFault + "; moved it to " + _setAsideAs +
                    " and started an empty store");
    return false;
}

void SqliteStore::MaybeBackUp() {
    if (!_db) return;
    const auto now = _options.now();
    if (_lastBackup != std::chrono::system_clock::time_point{} && now - _lastBackup < _options.backupInterval &&
        now >= _lastBackup)
        return;
    std::int64_t tables = 0;
    // Nothing worth a copy yet in a store that has never held a key.
    if (_live.empty() || QueryInt(_db, "SELECT count(*) FROM prefs", tables) != SQLITE_OK || tables == 0) return;
    std::string error;
    if (!WriteBackup(error)) Debug::LogWarning("Key-value store: no backup of " + _path + " this time (" + error + ")");
}

bool SqliteStore::BackUp(std::string& error) {
    if (!_db) {
        // Nothing of ours on disk to lose when no database is open; a file we may not touch stays.
        if (_keepFileUntouched || _retryOpen) {
            error = "the save cannot be read or written just now";
            return false;
        }
        return true;
    }
    std::int64_t rows = 0;
    // An empty save has nothing to lose.
    if (QueryInt(_db, "SELECT count(*) FROM prefs", rows) == SQLITE_OK && rows == 0) return true;
    return WriteBackup(error);
}

bool SqliteStore::WriteBackup(std::string& error) {
    const auto now = _options.now();
    std::string name = _path + kBackupInfix + UtcStamp(now);
    for (int n = 2; Exists(name); ++n) name = _path + kBackupInfix + UtcStamp(now) + "-" + std::to_string(n);
    const std::string temp = name + ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);
    // VACUUM INTO takes an empty file, so the copy is created private.
    if (!PrivateFiles::Touch(temp)) {
        error = std::strerror(errno);
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &raw, nullptr);
    Query query(raw);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text64(raw, 1, temp.data(), temp.size(), SQLITE_STATIC, SQLITE_UTF8);
        rc = sqlite3_step(raw);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        fs::remove(temp, ec);
        return false;
    }
    query.reset();
    if (!PrivateFiles::Sync(temp)) {
        error = std::strerror(errno);
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, name, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    _lastBackup = now;
    PruneBackups();
    return true;
}

void SqliteStore::PruneBackups() {
    std::vector<std::string> backups = Backups();
    const std::size_t recent = static_cast<std::size_t>(std::max(1, _options.backupsKept));
    if (backups.size() <= recent) return;
    // Beyond the newest few, the newest of each day is kept for so many days.
    std::vector<std::string> older(backups.begin(), backups.end() - static_cast<std::ptrdiff_t>(recent));
    std::vector<std::string> days;
    for (auto it = older.rbegin(); it != older.rend(); ++it) {
        std::string day = it->substr(it->rfind(kBackupInfix) + std::strlen(kBackupInfix), 8);
        bool keep = static_cast<int>(days.size()) < _options.dailyBackupsKept &&
                    std::find(days.begin(), days.end(), day) == days.end();
        // The newest few may already hold this day.
        for (std::size_t n = backups.size() - recent; keep && n < backups.size(); ++n)
            if (backups[n].substr(backups[n].rfind(kBackupInfix) + std::strlen(kBackupInfix), 8) == day) keep = false;
        if (keep) {
            days.push_back(day);
            continue;
        }
        RemoveWithSideFiles(*it);
    }
}

std::optional<PrefValue> SqliteStore::Get(const std::string& key) const {
    auto it = _live.find(key);
    if (it == _live.end()) return std::nullopt;
    return it->second;
}

void SqliteStore::Set(const std::string& key, PrefValue value) {
    auto it = _live.find(key);
    // The same value again changes nothing on disk: an autosave of an idle game commits nothing.
    if (it != _live.end() && it->second == value && !(value.type == PrefType::Float && std::isnan(value.f))) return;
    _pending[key] = value;
    _live[key] = std::move(value);
    _revision = NewRevision();
}

bool SqliteStore::HasKey(const std::string& key) const { return _live.count(key) != 0; }

void SqliteStore::DeleteKey(const std::string& key) {
    if (_live.erase(key) != 0) _revision = NewRevision();
    // Also when it is not in memory: the disk may still hold a row this run dropped on reading.
    _pending[key] = std::nullopt;
}

void SqliteStore::DeleteAll() {
    _live.clear();
    _revision = NewRevision();
    _pending.clear();
    _pendingDeleteAll = true;
}

void SqliteStore::Save() {
    if (!HasPendingWrites()) return;
    if (_keepFileUntouched) {
        if (_failedSaves++ == 0)
            Debug::LogError("Key-value store: Save to " + _path +
                            " failed (no database is open); the changes are kept in memory");
        return;
    }
    if (!_db && _retryOpen) {
        if (!OpenForWriting()) {
            if (_failedSaves++ == 0)
                Debug::LogError("Key-value store: Save to " + _path +
                                " failed (it cannot be opened for writing); the changes are kept for the next Save");
            return;
        }
        // The file may hold commits the copy in memory never saw: it becomes the store as reads see it.
        _retryOpen = false;
        _pendingDeleteAll = true;
        _pending.clear();
        for (const auto& [key, value] : _live) _pending[key] = value;
        Debug::Log("Key-value store: opened " + _path + " for writing at last");
    }
    auto saved = [&] {
        if (_failedSaves > 0)
            Debug::Log("Key-value store: saved to " + _path + " again after " + std::to_string(_failedSaves) +
                       " failed attempts");
        _failedSaves = 0;
        _trouble.clear();
        _pending.clear();
        _pendingDeleteAll = false;
        MaybeBackUp();
    };
    std::string error = "no database is open";
    int code = SQLITE_CANTOPEN;
    if (_db && Commit(error, code)) return saved();
    if (_db) {
        if (auto damage = DamageBehind(code, error)) {
            // Retrying would fail the same way for good: the file goes aside and this run's
            // whole store goes to a fresh one.
            if (SetAside(*damage) && WriteAfresh(*damage)) return saved();
            ++_failedSaves;
            return;
        }
    }
    _trouble = TroubleFor(code, _db, _options.dataDir);
    // Once per run of failures, so a full disk does not flood the log on every save.
    if (_failedSaves++ == 0)
        Debug::LogError("Key-value store: Save to " + _path + " failed (" + error +
                        "); the changes are kept for the next Save");
}

std::optional<std::string> SqliteStore::DamageBehind(int code, const std::string& error) const {
    if (IsDamage(code)) return "cannot be written (" + OneLine(error) + ")";
    // A plain error from statements that ran before: the file may have gone bad under them. A
    // fresh look tells damage from anything else; no look at all for the disk or the system.
    if ((code & 0xff) != SQLITE_ERROR) return std::nullopt;
    PrefMap scratch;
    auto fault = InspectFile(_path, _options.busyTimeoutMs, scratch, _options.rules, false);
    if (fault && fault->kind == FaultKind::Damage) return fault->text;
    return std::nullopt;
}

bool SqliteStore::WriteAfresh(const std::string& fault) {
    // What was read plus what changed since: the fresh file gets the whole store.
    _pendingDeleteAll = true;
    _pending.clear();
    for (const auto& [key, value] : _live) _pending[key] = value;
    const std::string head = "Key-value store: " + _path + " " + fault + "; moved it to " + _setAsideAs;
    std::string error = "it cannot be opened";
    int code = SQLITE_CANTOPEN;
    if (!OpenForWriting()) {
        // As when the disk would not let a file open at start: every Save tries again.
        _retryOpen = true;
    } else if (Commit(error, code)) {
        _pending.clear();
        _pendingDeleteAll = false;
        Debug::LogError(head + " and wrote the store's " + std::to_string(_live.size()) + " keys to a fresh file");
        return true;
    } else {
        _trouble = TroubleFor(code, _db, _options.dataDir);
    }
    Debug::LogError(head + ", but a fresh file cannot be written yet (" + error +
                    "); the changes are kept for the next Save");
    return false;
}

bool SqliteStore::Step(sqlite3_stmt* statement, std::string& error, int& code) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        code = rc;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqliteStore::Commit(std::string& error, int& code) {
    auto rollback = [&] {
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        code = sqlite3_extended_errcode(_db);
        return rollback();
    }
    if (_pendingDeleteAll && !Step(_deleteAll.get(), error, code)) return rollback();
    for (const auto& [key, value] : _pending) {
        if (value && SaveRules::KindProblem(*value)) {
            // Never saved: the last good value on disk stands.
            if (!_warnedKeys[key])
                Debug::LogWarning("Key-value store: the float under " + SaveRules::Printable(key) +
                                  " is not a finite number; not saved");
            _warnedKeys[key] = true;
            continue;
        }
        sqlite3_stmt* statement = value ? _upsert.get() : _delete.get();
        // Keys and texts come from anywhere: always bound, never spliced into the SQL.
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            sqlite3_bind_text(statement, 2, PrefTypeName(value->type), -1, SQLITE_STATIC);
            switch (value->type) {
                case PrefType::Int: sqlite3_bind_int(statement, 3, value->i); break;
                case PrefType::Float: sqlite3_bind_double(statement, 3, static_cast<double>(value->f)); break;
                case PrefType::String:
                    sqlite3_bind_text64(statement, 3, value->s.data(), value->s.size(), SQLITE_STATIC, SQLITE_UTF8);
                    break;
            }
        }
        if (!Step(statement, error, code)) return rollback();
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(_db);
        code = sqlite3_extended_errcode(_db);
        return rollback();
    }
    return true;
}

PrefMap SqliteStore::Persisted() const {
    PrefMap rows;
    if (!_db) return rows;
    if (auto fault = ReadRows(_db, rows, _options.rules, _path, false)) {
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
