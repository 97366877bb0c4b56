// Moving a save by its text: everything the store holds comes back exactly, and a text the game
// could not play is refused with a clear reason before anything is replaced.
#include "engine/store/SaveText.h"
#include "game/economy/SavedGameRules.h"
#include "platform/native/SqliteStore.h"
#include "tests/platform/native/TempDir.h"
#include "tests/save/SimProcess.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

using namespace strata;
using strata::test::TempDir;
using Json = nlohmann::json;

namespace {

// Values from the edges of what a pref can hold: both ends of int32, the smallest normal and
// denormal floats, negative zero, an empty text, a UTF-8 key. The text under raw has a zero byte
// inside and bytes that are not UTF-8, which a JSON string can't carry as they are; its length of
// 4 is given because a plain literal would end at the zero. Keys the game has rules for must hold
// values those rules accept, since the save is parsed under them.
const PrefMap kSave = {
    {"TotalMoney", PrefValue::String(R"({"value":179.76931348623157,"moneyPrefix":102})")},
    {"EmployeeCountUpgradeAmount", PrefValue::String("")},
    {"TotalDiamonds", PrefValue::Int(std::numeric_limits<std::int32_t>::max())},
    {"CurrentWorldIndex", PrefValue::Int(1)},
    {"EmployeeCurrentSpeed", PrefValue::Float(1.1f)},
    {"TimeToUpgradetimeToUpdateSpeedFactor", PrefValue::Float(FLT_MIN)},
    {"IsLayerUnlocked12", PrefValue::Int(1)},
    {"offset", PrefValue::Int(std::numeric_limits<std::int32_t>::min())},
    {"tiny", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
    {"negzero", PrefValue::Float(-0.0f)},
    {"Grube \xC3\xBC", PrefValue::String("line\nbreak \"quoted\" \xE2\x9B\x8F")},
    {"raw", PrefValue::String(std::string("a\0\xff\xfe", 4))},
};

SqliteStoreOptions Options(const std::string& dir) {
    SqliteStoreOptions options;
    options.dataDir = dir;
    options.rules = &SavedGameRules::Rules();
    return options;
}

TEST(SaveTextTest, EveryValueComesBackExactly) {
    const std::string text = SaveText::Write(kSave);
    const SaveText::Parsed parsed = SaveText::Parse(text, &SavedGameRules::Rules());
    ASSERT_TRUE(parsed.prefs) << parsed.error;
    EXPECT_EQ(*parsed.prefs, kSave);
    // -0.0 and 0.0 are equal as floats, so a lost sign needs its own check.
    EXPECT_TRUE(std::signbit(parsed.prefs->at("negzero").f));
    // Spacing may change on the way through a mail; the checksum does not mind.
    Json pretty = Json::parse(text);
    EXPECT_TRUE(SaveText::Parse(pretty.dump(2)).prefs);
}

// JSON has no NaN, so the bad key can't be written as a number. Write drops it and reports its
// name through the second argument, and what remains is still a whole save that parses.
TEST(SaveTextTest, ANonFiniteFloatIsLeftOutOfTheTextAndNamed) {
    std::vector<std::string> skipped;
    const std::string text =
        SaveText::Write({{"a", PrefValue::Int(1)}, {"bad", PrefValue::Float(std::nanf(""))}}, &skipped);
    EXPECT_EQ(skipped, std::vector<std::string>{"bad"});
    EXPECT_EQ(*SaveText::Parse(text).prefs, (PrefMap{{"a", PrefValue::Int(1)}}));
}

// A text with one change to a good save's members (the checksum made to match again).
std::string Edited(const std::function<void(Json&)>& edit, bool fixChecksum = true) {
    Json save = Json::parse(SaveText::Write({{"TotalDiamonds", PrefValue::Int(5)}}));
    edit(save);
    // An edit may have removed prefs, and indexing a missing key of a mutable Json adds it as
    // null, which would change the case being tested; hence the contains check comes first.
    if (fixChecksum && save.contains("prefs") && save["prefs"].is_object()) {
        char checksum[16];
        // The checksum is taken over the compact dump of the parsed prefs alone, so neither
        // spacing nor members such as format and version count towards it.
        std::snprintf(checksum, sizeof checksum, "crc32:%08x",
                      static_cast<unsigned>(SaveText::Crc32(save["prefs"].dump())));
        save["checksum"] = checksum;
    }
    return save.dump();
}

// The edited cases break a good save in one place and look for the words that name that break. The
// checksum is made to match after an edit, otherwise it could be the checksum that gets the text
// refused; the cases about the checksum itself pass false to leave it stale or missing.
TEST(SaveTextTest, ATextTheGameCouldNotPlayIsRefusedWithItsReason) {
    const std::string good = SaveText::Write({{"TotalDiamonds", PrefValue::Int(5)}});
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "is not a JSON object"},
        {"cut short", good.substr(0, good.size() / 2), "is not a JSON object"},
        {"a list", "[1,2]", "is not a JSON object"},
        {"another format", Edited([](Json& s) { s["format"] = "other-game"; }), "no \"format\": \"strata-save\""},
        {"newer version", Edited([](Json& s) { s["version"] = 2; }), "has version 2, this build reads version 1"},
        {"version as text", Edited([](Json& s) { s["version"] = "1"; }), "no whole \"version\""},
        {"edited without its checksum", Edited([](Json& s) { s["prefs"]["TotalDiamonds"]["int"] = 99999; }, false),
         "checksum does not match"},
        {"no checksum", Edited([](Json& s) { s.erase("checksum"); }, false), "no \"checksum\""},
        {"no prefs", Edited([](Json& s) { s.erase("prefs"); }), "no \"prefs\" object"},
        {"int beyond 32 bits", Edited([](Json& s) { s["prefs"]["TotalDiamonds"]["int"] = 1LL << 40; }),
         "does not fit in 32 bits"},
        {"negative gems", Edited([](Json& s) { s["prefs"]["TotalDiamonds"]["int"] = -1; }),
         "\"TotalDiamonds\" must be from 0"},
        {"float where an int belongs", Edited([](Json& s) {
             // Assigning the whole entry replaces the int; setting a float member beside it would
             // give two kinds and a different refusal.
             s["prefs"]["TotalDiamonds"] = {{"float", 1.5}};
         }),
         "must be an int"},
        {"text in the world index", Edited([](Json& s) {
             s["prefs"]["CurrentWorldIndex"] = {{"string", "two"}};
         }),
         "\"CurrentWorldIndex\" must be an int"},
        {"float too big", Edited([](Json& s) {
             // 1e300 is a fine double, but a float ends near 3.4e38.
             s["prefs"]["EmployeeCurrentSpeed"] = {{"float", 1e300}};
         }),
         "out of range"},
        {"zero price divisor", Edited([](Json& s) {
             s["prefs"]["TimeToUpgradetimeToUpdateCountFactor"] = {{"float", 0.0}};
         }),
         "must be from"},
        {"money that is not an amount", Edited([](Json& s) {
             // Money is kept as JSON inside a text. This one is not JSON at all; the next parses
             // but has null for its value; the one after is well formed, -5 times 1000, and is
             // refused for its sign.
             s["prefs"]["TotalMoney"] = {{"string", "lots"}};
         }),
         "must be an amount of money"},
        {"money of null", Edited([](Json& s) {
             s["prefs"]["TotalMoney"] = {{"string", R"({"value":null,"moneyPrefix":0})"}};
         }),
         "must be an amount of money"},
        {"a debt", Edited([](Json& s) {
             s["prefs"]["TotalMoney"] = {{"string", R"({"value":-5.0,"moneyPrefix":1})"}};
         }),
         "finite and not below 0"},
        {"flag of 2", Edited([](Json& s) {
             s["prefs"]["IsLayerUnlocked3"] = {{"int", 2}};
         }),
         "must be 0 or 1"},
        {"two kinds", Edited([](Json& s) {
             s["prefs"]["x"] = {{"int", 1}, {"float", 1.0}};
         }),
         "one {\"kind\": value} pair"},
        {"a blob", Edited([](Json& s) {
             s["prefs"]["x"] = {{"blob", "00ff"}};
         }),
         "not an int, a float or a text"},
        {"bytes not hex", Edited([](Json& s) {
             s["prefs"]["x"] = {{"bytes", "0g"}};
         }),
         "not hex digits"},
        {"empty key", Edited([](Json& s) {
             s["prefs"][""] = {{"int", 1}};
         }),
         "an empty key"},
        {"too big", std::string(SaveText::kMaxBytes + 1, ' '), "larger than 16 MiB"},
    };
    // The last text is blanks only, one byte past the limit. Without the size check it would be
    // refused as not being a JSON object, so its reason shows that the size is judged first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveText::Parsed parsed = SaveText::Parse(c.text, &SavedGameRules::Rules());
        EXPECT_FALSE(parsed.prefs);
        EXPECT_EQ(parsed.error.rfind("This is not a save this game can import: ", 0), 0u) << parsed.error;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
    }
}

TEST(SaveTextTest, AnImportBacksUpTheCurrentSaveFirstAndARefusedOneChangesNothing) {
    TempDir dir;
    SqliteStore store(Options(dir.Path()));
    store.SetInt("TotalDiamonds", 7);
    store.SetInt("old", 1);
    store.Save();
    // Backups made up to here are removed, so the count of 1 further down is the import's own.
    for (const std::string& backup : store.Backups()) std::filesystem::remove(backup);

    EXPECT_NE(SaveText::Import(store, "{}", &SavedGameRules::Rules()), "");
    EXPECT_EQ(store.Persisted(), (PrefMap{{"TotalDiamonds", PrefValue::Int(7)}, {"old", PrefValue::Int(1)}}));
    EXPECT_TRUE(store.Backups().empty());

    EXPECT_EQ(SaveText::Import(store, SaveText::Write(kSave), &SavedGameRules::Rules()), "");
    // kSave has no "old" key, so equality shows that an import replaces the whole save and does
    // not merge into it.
    EXPECT_EQ(store.Persisted(), kSave);
    // A second store on the same folder has to read the disk, not the first store's memory.
    EXPECT_EQ(SqliteStore(Options(dir.Path())).All(), kSave);
    ASSERT_EQ(store.Backups().size(), 1u);
    // A backup is a store file in the same folder, so it opens like the main one once fileName
    // names it. It must hold 7, the amount before the import, not the int32 maximum from kSave.
    SqliteStoreOptions backup = Options(dir.Path());
    backup.fileName = std::filesystem::path(store.Backups()[0]).filename().string();
    EXPECT_EQ(SqliteStore(backup).GetInt("TotalDiamonds"), 7);
}

TEST(SaveTextTest, TheDriverExportsAndImportsTheSaveOnlyWhileNoGameRuns) {
    TempDir from, to;
    std::string text;
    {
        test::SimProcess sim(from.Path());
        sim.Ask({{"cmd", "launch"}});
        sim.Ask({{"cmd", "run"}, {"seconds", 20}});
        sim.Ask({{"cmd", "quit"}});
        Json answer = sim.Ask({{"cmd", "save_export"}});
        ASSERT_EQ(answer["ok"], true);
        text = answer["text"].get<std::string>();
        EXPECT_EQ(sim.Finish(), 0);
    }
    test::SimProcess sim(to.Path());
    sim.Ask({{"cmd", "launch"}});
    Json refused = sim.Ask({{"cmd", "save_import"}, {"text", text}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("only while no game runs"), std::string::npos);
    sim.Ask({{"cmd", "quit"}});
    // With the game gone, a refusal can now only be about the text: first one that is no save,
    // then none at all.
    EXPECT_EQ(sim.Ask({{"cmd", "save_import"}, {"text", "not a save"}})["ok"], false);
    EXPECT_EQ(sim.Ask({{"cmd", "save_import"}})["ok"], false);
    Json imported = sim.Ask({{"cmd", "save_import"}, {"text", text}});
    EXPECT_EQ(imported["ok"], true) << imported.dump();
    // The other device's save, exactly.
    EXPECT_EQ(sim.Ask({{"cmd", "save_export"}})["text"], text);
    sim.Ask({{"cmd", "launch"}});
    sim.Ask({{"cmd", "run"}, {"seconds", 6}});
    const Json money = sim.Ask({{"cmd", "get"}, {"path", "GameManager.totalMoney"}})["value"];
    // An amount is value times 1000 to the power of moneyPrefix: 2.5 with prefix 2 is 2,500,000.
    EXPECT_GT(money["value"].get<double>() * std::pow(1000.0, money["moneyPrefix"].get<double>()), 0.0);
}

}  // namespace
