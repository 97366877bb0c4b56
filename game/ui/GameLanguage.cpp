/*
 * Picks the language of the texts from the stored choice and the device's language, and loads the
 * tables for it. Start must run first, because it keeps the device's language that Apply later
 * resolves an automatic choice against. Both end in Install, which reads the English table along
 * with the chosen one and hands the pair to Strings. Apply then goes through the live labels and
 * swaps the words that came from the old table.
 */
#include "game/ui/GameLanguage.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <optional>
#include <vector>

namespace strata {

namespace {

const Phrase kAutomatic{"settings.language.automatic", "Automatic"};

std::string g_deviceLanguage;
// The last bad stored value and device language that were logged, so each is told once.
std::optional<std::string> g_warnedStored;
std::optional<std::string> g_warnedDevice;

// A missing file, or no content source at all, gives an empty table and a warning instead of a
// failure. Problems found while parsing are logged, and whatever table came out is still used.
StringTable Read(const ContentSource* content, const std::string& language) {
    const std::string path = "strings/" + language + ".json";
    std::optional<std::string> text = content ? content->ReadText(path) : std::nullopt;
    if (!text) {
        Debug::LogWarning("Strings: content/" + path + " is missing; showing English");
        return {};
    }
    std::vector<std::string> problems;
    StringTable table = StringTable::Parse(*text, "content/" + path, problems);
    for (const std::string& problem : problems) Debug::LogWarning("Strings: " + problem);
    // A file that doesn't name its own language takes the one it was asked for by.
    if (table.language.empty()) table.language = language;
    return table;
}

}  // namespace

LanguageChoice GameLanguage::Choice() {
    const std::string stored = Prefs::GetString(kKey, "");
    if (stored.empty()) return LanguageChoice::Automatic;
    if (stored == "en") return LanguageChoice::English;
    if (stored == "de") return LanguageChoice::German;
    // The optional starts empty, so the first bad value is logged. Choice can then be called
    // repeatedly without repeating the line until a different bad value turns up.
    if (g_warnedStored != stored) {
        g_warnedStored = stored;
        Debug::LogWarning("Language \"" + stored + "\" is none of \"en\", \"de\"; using the device's language");
    }
    return LanguageChoice::Automatic;
}

void GameLanguage::SetChoice(LanguageChoice choice) {
    switch (choice) {
        // Automatic has no stored word of its own: with the key gone, Choice reads an empty string
        // and returns Automatic.
        case LanguageChoice::Automatic: Prefs::DeleteKey(kKey); return;
        case LanguageChoice::English: Prefs::SetString(kKey, "en"); return;
        case LanguageChoice::German: Prefs::SetString(kKey, "de"); return;
    }
}

LanguageChoice GameLanguage::Next(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Automatic: return LanguageChoice::English;
        case LanguageChoice::English: return LanguageChoice::German;
        case LanguageChoice::German: break;
    }
    return LanguageChoice::Automatic;
}

std::string GameLanguage::Name(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Automatic: return Strings::Get(kAutomatic);
        case LanguageChoice::English: return "English";
        case LanguageChoice::German: return "Deutsch";
    }
    return Strings::Get(kAutomatic);
}

std::string GameLanguage::ForDevice(std::string_view deviceLanguage) {
    // "de_DE.UTF-8@euro" -> "de"; a language tag has letters first, then a region or a script.
    std::string_view name = deviceLanguage.substr(0, deviceLanguage.find_first_of(".@"));
    std::string language;
    // "de-AT" is cut at the dash to "de", and "C.UTF-8" at the dot to "c". The cast to unsigned
    // char is needed because tolower is undefined for negative values.
    for (char c : name.substr(0, name.find_first_of("_-")))
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language == "de") return "de";
    if (language.empty() || language == "en" || language == "c" || language == "posix") return "en";
    std::string told(deviceLanguage);
    if (g_warnedDevice != told) {
        g_warnedDevice = told;
        Debug::LogWarning("Language: the game has no texts in the device's language \"" + told + "\"; showing English");
    }
    return "en";
}

std::string GameLanguage::Resolve(LanguageChoice choice, std::string_view deviceLanguage) {
    switch (choice) {
        case LanguageChoice::English: return "en";
        case LanguageChoice::German: return "de";
        case LanguageChoice::Automatic: break;
    }
    return ForDevice(deviceLanguage);
}

void GameLanguage::Start(const ContentSource* content, std::string deviceLanguage) {
    g_deviceLanguage = std::move(deviceLanguage);
    Install(content, Resolve(Choice(), g_deviceLanguage));
}

void GameLanguage::Install(const ContentSource* content, const std::string& language) {
    StringTable english = Read(content, "en");
    // For English the table already read is copied, so the file isn't read twice and its problems
    // aren't logged twice.
    StringTable chosen = language == "en" ? english : Read(content, language);
    Strings::Install(std::move(english), std::move(chosen));
}

const std::string& GameLanguage::Current() { return Strings::Language(); }

void GameLanguage::Apply() {
    const std::string language = Resolve(Choice(), g_deviceLanguage);
    // Switching from Automatic to German on a German device changes nothing, so the work is
    // skipped, unless no English table has been installed yet.
    if (language == Current() && !Strings::English().empty()) return;
    // Has to be a copy taken before Install replaces the tables: the loop below recognises old
    // words by it.
    const StringTable before = Strings::Chosen();
    const ContentSource* content = Engine::HasCurrent() ? Engine::Current().content() : nullptr;
    Install(content, language);
    if (!Engine::HasCurrent()) return;
    // A label keeps its words when code has put something else in it (a number, a name): only
    // words of the table in force before are put into the new language.
    for (Text* text : Engine::Current().FindObjectsOfType<Text>(true)) {
        if (text->text.empty()) continue;
        std::string key = text->key;
        const std::string* shown = key.empty() ? nullptr : before.Find(key);
        // The label's own key counts only while the label still shows exactly that key's old
        // words. Otherwise the key is looked up from the text itself, and a label with no match is
        // left alone.
        if (!shown || *shown != text->text) key = Strings::KeyOf(text->text, before);
        if (!key.empty()) text->text = Strings::Get(std::string_view(key));
    }
    Debug::Log("Language: " + language);
}

}  // namespace strata
