// A bad row costs only itself: it is dropped with a warning that names its key, and every other
// key of the save is kept; the file is not set aside.
#include "game/economy/SavedGameRules.h"
#include "tests/platform/native/StoreFixture.h"

#include <filesystem>

using namespace strata;
using strata::test::RawExec;
using strata::test::StoreFixture;

namespace {

// Plants one malformed row in an otherwise good save, reopens the store and compares the rows
// loaded, the warning logged and the files left. Each table entry carries the SQL for its row plus
// the key and reason that the warning has to quote word for word. The test closes its first store
// before it plants the row and clears the log before the second one opens, so the single warning
// counted comes from that second open.
struct BadRow {
    const char* name;
    const char* sql;  // puts the bad row in place
    const char* key;  // the key it is under, as the warning shows it
    const char* why;
};

// The test cuts the leading "INSERT INTO prefs " off each sql by length, so a new entry has to
// begin with exactly that text. The values 'two' and -3 agree with the kind of their own row; what
// refuses them is tied to the key.
const BadRow kBadRows[] = {
    {"int beyond 32 bits", "INSERT INTO prefs VALUES ('MultiplyFactorSpeedIndex', 'int', 1099511627776)",
     "\"MultiplyFactorSpeedIndex\"", "its int does not fit in 32 bits"},
    {"int holding 1.5", "INSERT INTO prefs VALUES ('TotalEmployeesUnlocked', 'int', 1.5)", "\"TotalEmployeesUnlocked\"",
     "its value is not of its kind int"},
    {"text in a float key", "INSERT INTO prefs VALUES ('EmployeeCurrentSpeed', 'float', 'fast')",
     "\"EmployeeCurrentSpeed\"", "its value is not of its kind float"},
    {"text in the world index", "INSERT INTO prefs VALUES ('CurrentWorldIndex', 'string', 'two')",
     "\"CurrentWorldIndex\"", "its value must be an int"},
    {"a blob", "INSERT INTO prefs VALUES ('TotalMoney', 'string', x'00ff00')", "\"TotalMoney\"",
     "its value is not of its kind string"},
    {"a NaN of an older build", "INSERT INTO prefs VALUES ('TimeToUpgradetimeToUpdateSpeedFactor', 'float', NULL)",
     "\"TimeToUpgradetimeToUpdateSpeedFactor\"", "its value is not of its kind float"},
    {"a float past single precision", "INSERT INTO prefs VALUES ('volume', 'float', 1e300)", "\"volume\"",
     "its float is out of range"},
    {"negative gems", "INSERT INTO prefs VALUES ('TotalDiamonds', 'int', -3)", "\"TotalDiamonds\"",
     "its value must be from 0 to 2147483647"},
    {"money that is no amount",
     "INSERT INTO prefs VALUES ('EmployeeSpeedUpgradeAmount', 'string', '{\"value\":null,\"moneyPrefix\":0}')",
     "\"EmployeeSpeedUpgradeAmount\"",
     "its value must be an amount of money such as {\"value\":1.5,\"moneyPrefix\":1}"},
    {"a layer flag of 7", "INSERT INTO prefs VALUES ('IsLayerUnlocked3', 'int', 7)", "\"IsLayerUnlocked3\"",
     "its value must be 0 or 1"},
    {"an unknown kind", "INSERT INTO prefs VALUES ('x', 'double', 1.0)", "\"x\"",
     "its value is not of its kind double"},
    {"a key with a line break", "INSERT INTO prefs VALUES ('a' || char(10) || 'b', 'int', 'one')", "\"a\\x0ab\"",
     "its value is not of its kind int"},
};

void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class SqliteStoreBadRowTest : public StoreFixture<::testing::TestWithParam<BadRow>> {
protected:
    // Adds the game's rules to the fixture's options. The option is a pointer, so what Rules()
    // returns has to outlive the stores.
    SqliteStoreOptions Options() const {
        SqliteStoreOptions options = StoreFixture::Options();
        options.rules = &SavedGameRules::Rules();
        return options;
    }
};

TEST_P(SqliteStoreBadRowTest, IsDroppedAloneWithAWarningNamingItsKey) {
    // Each of these four keys is also hit by one entry of the table, so the run covers both a bad
    // row that replaces a good one and a bad row that comes on top.
    const PrefMap good = {{"TotalDiamonds", PrefValue::Int(40)},
                          {"TotalMoney", PrefValue::String(R"({"value":14.5,"moneyPrefix":1})")},
                          {"EmployeeCurrentSpeed", PrefValue::Float(1.25f)},
                          {"CurrentWorldIndex", PrefValue::Int(1)}};
    {
        SqliteStore store(Options());
        for (const auto& [key, value] : good) store.Set(key, value);
        store.Save();
    }
    const std::string path = DbPath();
    // The bad row replaces a good one of that key, if there is one.
    RawExec(
        path,
        std::string("PRAGMA ignore_check_constraints=ON; CREATE TEMP TABLE bad (key, kind, value); INSERT INTO bad ") +
            std::string(GetParam().sql).substr(std::string("INSERT INTO prefs ").size()) +
            "; DELETE FROM prefs WHERE key IN (SELECT key FROM bad); INSERT INTO prefs SELECT * FROM bad;");
    _log->Clear();

    SqliteStore store(Options());
    EXPECT_TRUE(store.IsPersistent());
    PrefMap expected = good;
    // The table's keys carry the quotes of the warning, so quotes are added here to compare:
    // negative gems leave three good keys, volume leaves all four.
    for (auto it = expected.begin(); it != expected.end();)
        it = std::string("\"") + it->first + "\"" == GetParam().key ? expected.erase(it) : std::next(it);
    EXPECT_EQ(store.All(), expected);
    // Errors are asked for too, so that one beside the warning or in its place fails the test.
    const std::vector<std::string> warnings = LogLines({LogLevel::Warning, LogLevel::Error});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Key-value store: dropped the row " + std::string(GetParam().key) + " of " + path + " (" +
                               GetParam().why + "); the rest of the save is kept");
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
}

// GoogleTest takes only letters, digits and underscores in these names, and no duplicates: "int
// holding 1.5" becomes int_holding_1_5.
INSTANTIATE_TEST_SUITE_P(Rows, SqliteStoreBadRowTest, ::testing::ValuesIn(kBadRows), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
