#pragma once
// The player's language in force: the string table texts on screen come from, with English
// behind it for every key the chosen table lacks, and the way that language writes numbers.
// Main thread; installed at each launch before the first scene is built, and again when the
// player picks another language.
#include "engine/text/Phrase.h"
#include "engine/text/StringTable.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace strata {

class Strings {
public:
    using Args = std::vector<std::pair<std::string_view, std::string>>;

    // English is the fallback of every key; `chosen` may be English itself.
    static void Install(StringTable english, StringTable chosen);
    // Back to no tables: every phrase reads its English words.
    static void Clear();

    static const StringTable& Chosen();
    static const StringTable& English();
    // "en" when no table is installed.
    static const std::string& Language();

    // The chosen language's text of the phrase, else the English table's, else the phrase's own
    // English words. A key missing from an installed table is logged once per key and language.
    static std::string Get(const Phrase& phrase);
    // The same for a key from content; an unknown key reads as itself (and is logged once).
    static std::string Get(std::string_view key);
    // Get, with each "{name}" replaced by its value; a placeholder with no value stays as it is.
    static std::string Format(const Phrase& phrase, const Args& args);
    static std::string Fill(std::string text, const Args& args);

    // An English text of content or of the layers below the game in the chosen language: the text
    // of the key with exactly these words, else of a key whose English starts with words and has
    // one placeholder, the rest of the words matching ("Restored from the backup of {time}"),
    // else the text itself.
    static std::string Translate(std::string_view english);
    // The key of a text in `table` by its exact words, else by the English words; empty if none.
    static std::string KeyOf(std::string_view text, const StringTable& table);

    // Numbers as the chosen language writes them. Without a table, or for English, exactly as
    // the device's culture does (Culture::FormatFixed, no grouping).
    static std::string DecimalSeparator();
    static std::string Fixed(double value, int decimals);
    static std::string Integer(long long value);
    // The first run of digits of a number text grouped in threes, where the language groups.
    static std::string Group(const std::string& numberText);
};

}  // namespace strata
