#pragma once
// The language of the game's texts: the device's unless the player picked one in the settings.
// Two tables ship, English and German (content/strings/en.json, de.json); a device language the
// game has no table for plays in English. At each launch the host hands over the device's
// language; the tables are read and installed before the first scene is built.
//
// Saved key (string, the player's choice; absent or empty: the device's language):
//   Language   "en" English, "de" Deutsch
#include "engine/core/ContentSource.h"
#include "engine/text/Phrase.h"

#include <string>
#include <string_view>

namespace strata {

enum class LanguageChoice { Automatic, English, German };

class GameLanguage {
public:
    static constexpr const char* kKey = "Language";

    // The player's choice, read from the store each time. A stored value that names no language
    // reads as automatic (and is logged once).
    static LanguageChoice Choice();
    static void SetChoice(LanguageChoice choice);
    // Automatic, English, German, then back to automatic.
    static LanguageChoice Next(LanguageChoice choice);
    // What the settings row shows for a choice, in the language in force ("Deutsch" always reads
    // as itself, so a player who cannot read the current language still finds their own).
    static std::string Name(LanguageChoice choice);

    // The table for a device language: "de_DE.UTF-8", "de-AT" and "de" give "de"; English,
    // "C", "POSIX" and no language at all give "en". Any other language gives "en" and a log line.
    static std::string ForDevice(std::string_view deviceLanguage);
    // The table in force for a choice on a device.
    static std::string Resolve(LanguageChoice choice, std::string_view deviceLanguage);

    // At launch: remembers the device's language and installs the tables of the player's choice.
    static void Start(const ContentSource* content, std::string deviceLanguage);
    // After the choice changed: installs the tables again and puts every live label that shows a
    // table's words into the new language. Texts built in code redraw on their own.
    static void Apply();
    // The table in force: "en" or "de".
    static const std::string& Current();

private:
    static void Install(const ContentSource* content, const std::string& language);
};

}  // namespace strata
