#pragma once
// What the store's tests share: a fresh data folder, the log the store's warnings are read
// from, and plain SQL on the file for the states the store itself never writes.
#include "engine/log/Debug.h"
#include "platform/native/SqliteStore.h"
#include "tests/store/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace strata::test {

// Runs SQL on the database file directly, as another program (or a damaged disk) would.
inline void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// One data folder per test with the log caught; `Base` is ::testing::Test or a TestWithParam.
template <class Base = ::testing::Test>
class StoreFixture : public Base {
protected:
    void SetUp() override { Debug::AddSink(_log); }
    void TearDown() override { Debug::RemoveSink(_log); }

    // A store in this test's folder; a test that needs rules or a clock adds them.
    SqliteStoreOptions Options() const {
        SqliteStoreOptions options;
        options.dataDir = _dir.Path();
        return options;
    }
    std::string DbPath() const { return _dir.File("prefs.sqlite"); }
    // The texts of the log lines of these levels, oldest first.
    std::vector<std::string> LogLines(std::initializer_list<LogLevel> levels) const {
        std::vector<std::string> out;
        for (const auto& line : _log->Since(0))
            if (std::find(levels.begin(), levels.end(), line.level) != levels.end()) out.push_back(line.text);
        return out;
    }

    TempDir _dir;
    std::shared_ptr<RingSink> _log = std::make_shared<RingSink>();
};

}  // namespace strata::test
