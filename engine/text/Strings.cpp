/*
 * Gives the player's texts and numbers in the chosen language, from one process-wide State that
 * Install replaces and Clear resets. Lookups go from the chosen table to the English one and end
 * at the phrase's own words or the key itself, logging each gap once. Translate works backwards,
 * from an English text to its key, and then through the same lookup. Number texts take their
 * separators from the chosen table's format, with the device's culture supplying a decimal
 * separator the table leaves out.
 */
#include "engine/text/Strings.h"

#include "engine/log/Debug.h"
#include "engine/text/Culture.h"

#include <set>

namespace strata {

namespace {

struct State {
    StringTable english;
    StringTable chosen;
    bool installed = false;
    // language + key of what was told missing, so a text drawn every frame is logged once.
    std::set<std::string> told;
};

// Created on first use, so every function here can be called before Install and finds empty
// tables. Access is not locked.
State& Current() {
    static State state;
    return state;
}

void TellMissing(const StringTable& table, std::string_view key, const char* then) {
    State& s = Current();
    std::string id = table.language + "|" + std::string(key);
    // insert reports whether the id is new; a known one has been logged already.
    if (!s.told.insert(id).second) return;
    Debug::LogWarning("Strings: the " +
                      (table.language.empty() ? std::string("chosen") : "\"" + table.language + "\"") +
                      " table has no text for \"" + std::string(key) + "\"; " + then);
}

// Groups the digits before the separator in threes: "1234567" -> "1.234.567".
std::string Grouped(const std::string& digits, const std::string& group) {
    // Skips a leading minus sign. A text without digits, such as "NaN" or "Infinity", comes back
    // unchanged.
    std::size_t start = digits.find_first_of("0123456789");
    if (start == std::string::npos || group.empty()) return digits;
    std::size_t end = digits.find_first_not_of("0123456789", start);
    if (end == std::string::npos) end = digits.size();
    std::string out = digits.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        out += digits[i];
        // A separator follows a digit when a multiple of three digits remains. In "1234567" that
        // is after the 1 (6 left) and the 4 (3 left), but not after the 7 (0 left).
        const std::size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += group;
    }
    return out + digits.substr(end);
}

}  // namespace

void Strings::Install(StringTable english, StringTable chosen) {
    State& s = Current();
    s.english = std::move(english);
    s.chosen = std::move(chosen);
    s.installed = true;
    // New tables may have other gaps, so earlier warnings must not silence theirs.
    s.told.clear();
}

void Strings::Clear() { Current() = State{}; }

const StringTable& Strings::Chosen() { return Current().chosen; }
const StringTable& Strings::English() { return Current().english; }

const std::string& Strings::Language() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEnglish = "en";
    const State& s = Current();
    return s.installed && !s.chosen.language.empty() ? s.chosen.language : kEnglish;
}

std::string Strings::Get(const Phrase& phrase) {
    State& s = Current();
    if (!s.installed) return phrase.english;
    if (const std::string* text = s.chosen.Find(phrase.key)) return *text;
    // When both tables have the same language this warning is skipped, and the one below reports
    // the gap with the fallback really used.
    if (s.chosen.language != s.english.language) TellMissing(s.chosen, phrase.key, "showing English");
    if (const std::string* text = s.english.Find(phrase.key)) return *text;
    TellMissing(s.english, phrase.key, "showing the game's own words");
    return phrase.english;
}

// Before Install both tables are empty, so the key comes back without a warning.
std::string Strings::Get(std::string_view key) {
    State& s = Current();
    if (const std::string* text = s.chosen.Find(key)) return *text;
    if (s.installed && s.chosen.language != s.english.language) TellMissing(s.chosen, key, "showing English");
    if (const std::string* text = s.english.Find(key)) return *text;
    if (s.installed) TellMissing(s.english, key, "showing the key");
    return std::string(key);
}

std::string Strings::Fill(std::string text, const Args& args) {
    for (const auto& [name, value] : args) {
        const std::string mark = "{" + std::string(name) + "}";
        // The search resumes after the inserted value. A value that contains its own mark, such as
        // "{n}" for n, would otherwise be replaced forever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string Strings::Format(const Phrase& phrase, const Args& args) { return Fill(Get(phrase), args); }

// Tries the given table first, then the installed English one, since a text may have been shown as
// a fallback. An empty result means that no key was found.
std::string Strings::KeyOf(std::string_view text, const StringTable& table) {
    if (const std::string* key = table.KeyOf(text)) return *key;
    if (const std::string* key = Current().english.KeyOf(text)) return *key;
    return {};
}

std::string Strings::Translate(std::string_view english) {
    State& s = Current();
    if (!s.installed || english.empty()) return std::string(english);
    // An exact match goes first, so a text without placeholders never reaches the pattern search.
    if (const std::string* key = s.english.KeyOf(english)) return Get(std::string_view(*key));
    // One placeholder: the words around it must match, what stands in its place is kept.
    for (const auto& [key, text] : s.english.strings()) {
        const std::size_t open = text.find('{');
        if (open == std::string::npos) continue;
        const std::size_t close = text.find('}', open);
        // Texts with a second placeholder are passed over, since the split between two values
        // would be unclear.
        if (close == std::string::npos || text.find('{', close) != std::string::npos) continue;
        const std::string_view before = std::string_view(text).substr(0, open);
        const std::string_view after = std::string_view(text).substr(close + 1);
        // Words must lead: "{n} s" would take every text that ends in " s".
        if (before.empty() || english.size() <= before.size() + after.size() ||
            english.substr(0, before.size()) != before || english.substr(english.size() - after.size()) != after)
            continue;
        // With the text "Level {n} done", the input "Level 12 done" leaves "12" between "Level "
        // and " done". The size test above makes sure that at least one character is left.
        const std::string value(english.substr(before.size(), english.size() - before.size() - after.size()));
        const std::string name = text.substr(open + 1, close - open - 1);
        // The first matching text in key order decides.
        return Fill(Get(std::string_view(key)), {{name, value}});
    }
    return std::string(english);
}

std::string Strings::DecimalSeparator() {
    const State& s = Current();
    return s.installed && s.chosen.format.decimal ? *s.chosen.format.decimal : Culture::DecimalSeparator();
}

std::string Strings::Fixed(double value, int decimals) {
    const State& s = Current();
    std::string text = NumberText::FormatFixed(value, decimals, DecimalSeparator());
    // Grouping comes after formatting and touches only the digits before the separator: 1234567.5
    // with one decimal, "," and "." gives "1.234.567,5".
    if (s.installed && s.chosen.format.group) text = Grouped(text, *s.chosen.format.group);
    return text;
}

// For a number already written as text; without a group separator in the chosen table it is
// returned as it came.
std::string Strings::Group(const std::string& numberText) {
    const State& s = Current();
    return s.installed && s.chosen.format.group ? Grouped(numberText, *s.chosen.format.group) : numberText;
}

std::string Strings::Integer(long long value) {
    const State& s = Current();
    std::string text = std::to_string(value);
    if (s.installed && s.chosen.format.group) text = Grouped(text, *s.chosen.format.group);
    return text;
}

}  // namespace strata
