// The two string tables, the choice of language, numbers as each language writes them, and what
// the player sees when a table is missing, damaged or lacks a text.
#include "tests/game/economy/EconomyFixture.h"

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Culture.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"
#include "game/economy/Money.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/NumberNotation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace strata::test {
namespace {

// Checks the shipped string tables against each other, the code and the content, then runs the
// language choice and text lookup on them. The first tests read the real files from the source
// tree; the LanguageTest fixture copies both tables into an in-memory content source, where a test
// can damage or remove them. There the path is mostly the same: store a choice, call Start to load
// the tables for it, then ask Strings for texts or numbers. A new choice shows only after Start or
// Apply, and what went wrong on the way is read from the log.
std::string ReadContent(const std::string& relativePath) {
    // Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
    // opened gives an empty text rather than an error, so the callers check that they got
    // something.
    std::ifstream in(std::string(STRATA_SOURCE_DIR) + "/content/" + relativePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

StringTable Shipped(const std::string& language) {
    std::vector<std::string> problems;
    StringTable table = StringTable::Parse(ReadContent("strings/" + language + ".json"), language + ".json", problems);
    // The message with front() is only built when the check fails, that is when the list has an
    // entry, so an empty list is never read. The check does not stop the test, and the table is
    // returned either way.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return table;
}

// A multiset ignores order but counts repeats. German may put "{a} {b}" as "{b} {a}" and still
// match, while a placeholder used twice in one language and once in the other does not.
std::multiset<std::string> PlaceholdersOf(const std::string& text) {
    auto names = StringTable::Placeholders(text);
    return {names.begin(), names.end()};
}

// ---- The shipped tables ----

TEST(StringTablesTest, EnglishAndGermanHoldTheSameKeysWithTheSamePlaceholders) {
    const StringTable en = Shipped("en"), de = Shipped("de");
    // An empty table would let the loop below pass without checking a single text.
    ASSERT_FALSE(en.empty());
    EXPECT_EQ(en.language, "en");
    EXPECT_EQ(de.language, "de");
    for (const auto& [key, text] : en.strings()) {
        const std::string* german = de.Find(key);
        if (!german) {
            ADD_FAILURE() << "de.json has no \"" << key << "\"";
            continue;
        }
        // Both texts must ask for the same values, or one language would show a raw placeholder or
        // drop a value.
        EXPECT_EQ(PlaceholdersOf(text), PlaceholdersOf(*german))
            << key << ": \"" << text << "\" / \"" << *german << "\"";
        // Only the separators of a countdown may be left out in German ("05:30", no "s").
        if (german->empty()) {
            // Searching backwards from position 0 can only match at the start, so this asks
            // whether the key begins with "countdown.".
            EXPECT_EQ(key.rfind("countdown.", 0), 0u) << key << " is empty in German";
        }
    }
    // The loop above walks the English keys only; this one finds keys that exist in German alone.
    for (const auto& [key, text] : de.strings()) EXPECT_TRUE(en.Find(key)) << "en.json has no \"" << key << "\"";
}

TEST(StringTablesTest, EveryTextTheCodeShowsIsInTheEnglishTableWithTheSameWords) {
    const StringTable en = Shipped("en");
    ASSERT_FALSE(Phrase::All().empty());
    std::map<std::string, std::string> seen;
    // Each phrase declared in the code carries its key and its English words. Both are held
    // against the table, so a wording changed in one place only is caught.
    for (const Phrase* phrase : Phrase::All()) {
        const std::string* text = en.Find(phrase->key);
        // This has to stop the test, because the next line reads through the pointer.
        ASSERT_TRUE(text) << "en.json has no \"" << phrase->key << "\"";
        EXPECT_EQ(*text, phrase->english) << phrase->key;
        // emplace keeps the first entry for a key and returns it when the key comes again. A
        // second phrase with the same key passes only if its words are the same too.
        auto [it, added] = seen.emplace(phrase->key, phrase->english);
        EXPECT_TRUE(added || it->second == phrase->english) << phrase->key << " has two English texts in the code";
    }
}

// Texts that are no words for the reader to translate: the game's name, licence names, and
// stand-ins that the code replaces before the first frame.
const std::set<std::string> kUntranslated = {"Strata", "Lvl 0", "Lvl. 1", "Layer 1 complete!"};

// Walks a scene or prefab tree and collects the "text" field of each object whose type is "Text".
// All members of an object are searched, also after a match, so children and component lists at
// any depth are reached without knowing the layout. The file name travels along for the failure
// message.
void CollectTexts(const nlohmann::json& node, const std::string& file,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_array())
        for (const auto& child : node) CollectTexts(child, file, out);
    // Numbers, strings and arrays already walked end here; asking them for members by name would
    // not work.
    if (!node.is_object()) return;
    if (node.value("type", "") == "Text" && node.contains("fields") && node["fields"].is_object()) {
        const nlohmann::json& fields = node["fields"];
        if (fields.contains("text") && fields["text"].is_string()) out.emplace_back(file, fields["text"]);
    }
    for (const auto& [name, child] : node.items()) CollectTexts(child, file, out);
}

TEST(StringTablesTest, EveryWordedTextOfTheContentHasAKey) {
    const StringTable en = Shipped("en");
    const std::filesystem::path root = std::filesystem::path(STRATA_SOURCE_DIR) / "content";
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* folder : {"scenes", "prefabs", "resources"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
                // With exceptions off, a file that does not parse becomes a discarded value. That
                // is neither array nor object, so it adds no texts, and the test goes on to the
                // other files.
                CollectTexts(nlohmann::json::parse(ReadContent(file), nullptr, false), file, texts);
            }
    // Guards against a pass for want of input, for example when the folders hold no texts or the
    // files no longer parse.
    ASSERT_GT(texts.size(), 50u);
    // Two letters in a row make a word, so "0" and "1.5K" need no key, while "Lvl 0" would and is
    // therefore listed as an exception.
    const std::regex words("[A-Za-z]{2,}");
    for (const auto& [file, text] : texts) {
        if (!std::regex_search(text, words) || kUntranslated.count(text)) continue;
        // Library names and their licences are kept as their makers write them.
        if (text.find("License") != std::string::npos || text.find("public domain") != std::string::npos) continue;
        // The content holds English words, not keys, so the lookup goes from words to key. A label
        // without a match here would stay English in the German game.
        EXPECT_TRUE(en.KeyOf(text)) << file << ": \"" << text << "\" is in no string table";
    }
}

// ---- Which language ----

TEST(LanguageChoiceTest, TheDeviceLanguageDecidesUnlessThePlayerChose) {
    struct Case {
        LanguageChoice choice;
        const char* device;
        const char* shown;
    };
    // An explicit choice wins over the device text. Otherwise the language part must be "de" in
    // either case and must end there or at a separator: "de-CH" counts, "deu" does not. Whatever
    // has no table falls back to English.
    const Case cases[] = {
        {LanguageChoice::Automatic, "de_DE.UTF-8", "de"},  // LANG on a German desktop
        {LanguageChoice::Automatic, "de_AT.UTF-8@euro", "de"},
        {LanguageChoice::Automatic, "de-CH", "de"},  // navigator.language
        {LanguageChoice::Automatic, "DE", "de"},
        {LanguageChoice::Automatic, "de", "de"},
        {LanguageChoice::Automatic, "en_US.UTF-8", "en"},
        {LanguageChoice::Automatic, "en-GB", "en"},
        {LanguageChoice::Automatic, "C.UTF-8", "en"},
        {LanguageChoice::Automatic, "POSIX", "en"},
        {LanguageChoice::Automatic, "", "en"},
        {LanguageChoice::Automatic, "fr_FR.UTF-8", "en"},  // a language without a table
        {LanguageChoice::Automatic, "deu", "en"},          // not "de" with something after it
        {LanguageChoice::English, "de_DE.UTF-8", "en"},
        {LanguageChoice::German, "en_US.UTF-8", "de"},
        {LanguageChoice::German, "", "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " choice " + std::to_string(static_cast<int>(c.choice)));
        EXPECT_EQ(GameLanguage::Resolve(c.choice, c.device), c.shown);
    }
}

class LanguageTest : public EconomyTest {
protected:
    // The real tables go into the in-memory content, so tests can change them without touching the
    // files on disk.
    LanguageTest() {
        content.files["strings/en.json"] = ReadContent("strings/en.json");
        content.files["strings/de.json"] = ReadContent("strings/de.json");
    }
    // The loaded strings and the current culture are shared by the whole process. Without this
    // reset a test that ends in German would hand commas and German words to the next one.
    ~LanguageTest() override {
        Strings::Clear();
        Culture::SetCurrent(CultureInfo::EnUs());
    }
    bool Logged(const std::string& part) const {
        for (const LogLine& line : log->Since(0))
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts log lines, not occurrences: a line that holds the part twice adds one. Tests use it
    // to prove that a message is logged once however often its cause comes up.
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (const LogLine& line : log->Since(0)) n += line.text.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(LanguageTest, ALanguageWithoutTextsIsToldOnceAndPlaysInEnglish) {
    GameLanguage::Start(&content, "fr_FR.UTF-8");
    // The second start repeats the cause, so a count of 1 below shows that the message is not
    // written again.
    GameLanguage::Start(&content, "fr_FR.UTF-8");
    EXPECT_EQ(GameLanguage::Current(), "en");
    EXPECT_EQ(Count("no texts in the device's language \"fr_FR.UTF-8\""), 1u);
}

// Next leads from Automatic to English to German and back. Automatic is stored as no key at all,
// which is why the third entry reads "(none)": nothing stored means the device decides.
TEST_F(LanguageTest, TheChoiceIsStoredAndCyclesThroughTheThree) {
    EXPECT_EQ(GameLanguage::Choice(), LanguageChoice::Automatic);
    LanguageChoice choice = LanguageChoice::Automatic;
    std::vector<std::string> stored;
    for (int i = 0; i < 3; ++i) {
        choice = GameLanguage::Next(choice);
        GameLanguage::SetChoice(choice);
        EXPECT_EQ(GameLanguage::Choice(), choice);
        stored.push_back(Prefs::HasKey(GameLanguage::kKey) ? Prefs::GetString(GameLanguage::kKey) : "(none)");
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"en", "de", "(none)"}));
}

TEST_F(LanguageTest, AStoredLanguageThatIsNoneOfTheTwoReadsAsTheDevicesAndIsLogged) {
    // The value is written straight into the store, past SetChoice, as an edit from outside would
    // be. It must count as Automatic, which with a German device gives "de".
    Prefs::SetString(GameLanguage::kKey, "klingon");
    GameLanguage::Start(&content, "de_DE.UTF-8");
    EXPECT_EQ(GameLanguage::Current(), "de");
    EXPECT_TRUE(Logged("Language \"klingon\" is none of \"en\", \"de\"; using the device's language"));
    EXPECT_EQ(Prefs::GetString(GameLanguage::kKey), "klingon") << "an outside edit is not overwritten";
}

// ---- Numbers ----

TEST_F(LanguageTest, NumbersFollowTheLanguageAndEnglishStaysAsItWas) {
    struct Case {
        double value;
        int prefix;
        Notation notation;
        const char* english;
        const char* german;
    };
    // Prefix 1 is thousands, so 1.5 becomes 1.5K or 1.50e3, and prefix 6 is written "aa".
    // Scientific keeps two decimals here; Engineering keeps three digits, giving 12.3e3 but 123e3.
    // The value 999.96 rounds up to 1000.0 and keeps its K, and only German then groups the four
    // digits.
    const Case cases[] = {
        {0.0, 0, Notation::Letters, "0", "0"},
        {999.0, 0, Notation::Letters, "999", "999"},
        {1.5, 1, Notation::Letters, "1.5K", "1,5K"},
        {12.34, 6, Notation::Letters, "12.3aa", "12,3aa"},
        {999.96, 1, Notation::Letters, "1000.0K", "1.000,0K"},
        {-2000.0, 0, Notation::Letters, "-2000", "-2.000"},
        {1.5, 1, Notation::Scientific, "1.50e3", "1,50e3"},
        {12.34, 1, Notation::Engineering, "12.3e3", "12,3e3"},
        {123.4, 1, Notation::Engineering, "123e3", "123e3"},
    };
    for (const char* language : {"en", "de"}) {
        GameLanguage::SetChoice(std::string(language) == "de" ? LanguageChoice::German : LanguageChoice::English);
        // The tables and separators change with Start, not with SetChoice alone, so each language
        // needs both calls in this order.
        GameLanguage::Start(&content, "");
        for (const Case& c : cases) {
            Money m;
            // Value and prefix are set directly, so the cases reach the formatter exactly as
            // listed: -2000 with prefix 0 stays "-2000" and is not turned into K.
            m.value = c.value;
            m.moneyPrefix = static_cast<MoneyPrefix>(c.prefix);
            SCOPED_TRACE(std::string(language) + " " + m.ToString());
            const std::string text = NumberNotation::Text(m, c.notation);
            EXPECT_EQ(text, std::string(language) == "de" ? c.german : c.english);
            if (c.notation == Notation::Letters && std::string(language) == "en") {
                // In English the letters must match Money's own text character for character, so
                // that the screen and the logs agree.
                EXPECT_EQ(text, m.ToString());
            }
        }
    }
    struct Whole {
        long long value;
        const char* english;
        const char* german;
    };
    // German groups by threes from the right, with the minus outside the groups; English stays
    // ungrouped. 999 and 1000 sit on either side of the first separator.
    for (const Whole& w : {Whole{0, "0", "0"}, Whole{999, "999", "999"}, Whole{1000, "1000", "1.000"},
                           Whole{1234567, "1234567", "1.234.567"}, Whole{-45678, "-45678", "-45.678"}}) {
        GameLanguage::SetChoice(LanguageChoice::English);
        GameLanguage::Start(&content, "");
        EXPECT_EQ(Strings::Integer(w.value), w.english);
        GameLanguage::SetChoice(LanguageChoice::German);
        GameLanguage::Start(&content, "");
        EXPECT_EQ(Strings::Integer(w.value), w.german);
        // German is still in force here, so both marks show in one number: the point groups the
        // thousands and the comma starts the decimals.
        EXPECT_EQ(Strings::Fixed(1234.5, 1), "1.234,5");
    }
}

TEST_F(LanguageTest, SavedAndLoggedTextsKeepTheirOwnFormInGerman) {
    GameLanguage::SetChoice(LanguageChoice::German);
    GameLanguage::Start(&content, "");
    // The money text of logs and the culture that tuning texts are read in do not follow the
    // player's language: a German player's tuning "2.5" still reads as 2.5.
    EXPECT_EQ(Money(1500.0).ToString(), "1.5K");
    // With German rules the point would be a grouping mark. 2.5 has an exact float form, so a
    // plain comparison is enough.
    EXPECT_EQ(Culture::ParseFloat("2.5"), 2.5f);
}

// ---- Missing and damaged texts ----

TEST_F(LanguageTest, ATextMissingFromGermanShowsEnglishAndIsLoggedOnce) {
    std::string german = ReadContent("strings/de.json");
    const std::string line = "\"settings.title\": \"Einstellungen\",";
    // Stops the test when the table is worded differently, since erasing at a position that was
    // not found would throw.
    ASSERT_NE(german.find(line), std::string::npos);
    // The comma goes with the entry, so the rest is still valid JSON and only this one text is
    // missing.
    german.erase(german.find(line), line.size());
    content.files["strings/de.json"] = german;
    GameLanguage::SetChoice(LanguageChoice::German);
    GameLanguage::Start(&content, "");
    const Phrase title{"settings.title", "Settings"};
    // The text is asked for twice, so the count below shows that a label redrawn often does not
    // fill the log.
    EXPECT_EQ(Strings::Get(title), "Settings");
    EXPECT_EQ(Strings::Get(title), "Settings");
    EXPECT_EQ(Count("Strings: the \"de\" table has no text for \"settings.title\"; showing English"), 1u);
    // A lookup by bare key has no English words from the code to fall back on, so it must find its
    // text in the table.
    EXPECT_EQ(Strings::Get(std::string_view("settings.music")), "Musik") << "the rest of the table is in force";
}

TEST_F(LanguageTest, ATextMissingFromBothTablesShowsTheCodesOwnWords) {
    GameLanguage::SetChoice(LanguageChoice::German);
    GameLanguage::Start(&content, "");
    // A key that neither table knows falls through German and English to the words the phrase
    // brings along.
    const Phrase unknown{"test.unheard_of", "Unheard of"};
    EXPECT_EQ(Strings::Get(unknown), "Unheard of");
    EXPECT_TRUE(Logged("table has no text for \"test.unheard_of\"; showing the game's own words"));
    // With only a key to go by, the key itself is shown, so the gap is visible on screen and not
    // blank.
    EXPECT_EQ(Strings::Get(std::string_view("test.no_such_key")), "test.no_such_key");
}

TEST_F(LanguageTest, DamagedTablesAreToldAndTheGamePlaysOnInEnglish) {
    struct Case {
        const char* what;
        std::string german;
        const char* told;
        const char* settings;  // what "settings.title" then reads
    };
    // The first two files give no usable strings, so the title falls back to English. The third
    // loses only the text that is no string. The last shows that format and strings are taken
    // separately: the bad separator is dropped, yet the German title stays.
    const Case cases[] = {
        {"not JSON", "{\"strings\": {", "content/strings/de.json is not a JSON object", "Settings"},
        {"no strings", "{\"language\": \"de\"}", "content/strings/de.json has no \"strings\" object", "Settings"},
        {"a text that is no string", R"({"strings": {"settings.title": 7, "settings.music": "Musik"}})",
         "the text of \"settings.title\" is not a string", "Settings"},
        {"a bad separator", R"({"format": {"decimal": ""}, "strings": {"settings.title": "Einstellungen"}})",
         "format \"decimal\" is not a separator text", "Einstellungen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.files["strings/de.json"] = c.german;
        GameLanguage::SetChoice(LanguageChoice::German);
        GameLanguage::Start(&content, "");
        // The search covers the whole log, earlier rounds included, so each case needs a message
        // of its own for this to prove anything.
        EXPECT_TRUE(Logged(c.told));
        EXPECT_EQ(Strings::Get(Phrase("settings.title", "Settings")), c.settings);
        EXPECT_EQ(Strings::DecimalSeparator(), ".") << "no separator is taken from a damaged format";
    }
    // German is still the stored choice from the last round, so this start looks for the table and
    // finds it gone.
    content.files.erase("strings/de.json");
    GameLanguage::Start(&content, "");
    EXPECT_TRUE(Logged("Strings: content/strings/de.json is missing; showing English"));
    EXPECT_EQ(Strings::Get(Phrase("settings.title", "Settings")), "Settings");
}

// ---- Texts of content and of the layers below ----

TEST_F(LanguageTest, ContentAndSaveNewsAreTranslatedByTheirEnglishWords) {
    // Translate starts from finished English text rather than a key. Fixed texts are looked up
    // whole; texts with a value in them are matched to a pattern, and the value, such as 14:02 or
    // a file name, is carried into the German sentence.
    GameLanguage::SetChoice(LanguageChoice::German);
    GameLanguage::Start(&content, "");
    EXPECT_EQ(Strings::Translate("Settings"), "Einstellungen");
    EXPECT_EQ(Strings::Translate("Restored from the backup of 14:02"), "Aus der Sicherung von 14:02 wiederhergestellt");
    // "earlier" is a word and not a time. It needs a German sentence of its own, as the pattern
    // above would leave the English word standing in the middle.
    EXPECT_EQ(Strings::Translate("Restored from the backup of earlier"),
              "Aus einer früheren Sicherung wiederhergestellt");
    EXPECT_EQ(Strings::Translate("Imported the save from strata-save.txt (the one before is kept as a backup)"),
              "Spielstand aus strata-save.txt importiert (der vorige bleibt als Sicherung)");
    // What no text or pattern fits comes back unchanged, so an unexpected message still reaches
    // the player.
    EXPECT_EQ(Strings::Translate("A reason we have never heard of"), "A reason we have never heard of");
    EXPECT_EQ(Strings::Translate("Disk full for 5 s"), "Disk full for 5 s") << "not taken for \"{s} s\"";
    EXPECT_EQ(Strings::Translate(""), "");
}

TEST_F(LanguageTest, ChangingTheLanguageRelabelsTheLabelsButNotWhatTheCodeWrote) {
    AddScene("Labels", R"([{"name": "Canvas", "children": [
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Settings"}}]},
        {"name": "Money", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "0"}}]}]}])");
    // The language is started before the scene loads, so the labels can find their keys while
    // loading.
    GameLanguage::Start(&content, "en_US.UTF-8");
    Load("Labels");
    Text* title = engine.FindObject("/Labels/Canvas/Title")->GetComponent<Text>();
    Text* money = engine.FindObject("/Labels/Canvas/Money")->GetComponent<Text>();
    EXPECT_EQ(title->text, "Settings");
    // The scene gives only the words; the key is found from them on loading. It is what lets a
    // label change language later, when its text may no longer be English.
    EXPECT_EQ(title->key, "settings.title");
    // Stands for text written by the game while it runs. It matches no label, and relabelling must
    // not put the scene's "0" back.
    money->text = "1.5K";
    GameLanguage::SetChoice(LanguageChoice::German);
    // Apply takes up the new choice and relabels the texts of scenes that are already loaded, with
    // no second Load.
    GameLanguage::Apply();
    EXPECT_EQ(title->text, "Einstellungen");
    EXPECT_EQ(money->text, "1.5K");
    GameLanguage::SetChoice(LanguageChoice::Automatic);
    // No device text is passed here, so Automatic has to go back to the "en_US.UTF-8" given to
    // Start.
    GameLanguage::Apply();
    EXPECT_EQ(title->text, "Settings") << "back to the device's English";
}

TEST_F(LanguageTest, APrefabLabelWhoseWordsAnOverrideChangesShowsTheOverridesWords) {
    content.files["prefabs/Label.json"] =
        R"({"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Settings"}}]})";
    // The override replaces the words of the prefab, so the key must be sought after it is
    // applied. Sought before, the label would keep settings.title and show "Einstellungen" in
    // place of "Musik".
    AddScene("Overridden", R"([{"prefab": "Label", "name": "Label", "overrides": {"Text": {"text": "Music"}}}])");
    GameLanguage::SetChoice(LanguageChoice::German);
    GameLanguage::Start(&content, "");
    Load("Overridden");
    Text* label = engine.FindObject("/Overridden/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Musik");
    EXPECT_EQ(label->key, "settings.music");
}

}  // namespace
}  // namespace strata::test
