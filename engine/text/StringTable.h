#pragma once
// One language's texts for the player, read from content/strings/LANG.json:
//
//   {"language": "de", "name": "Deutsch",
//    "format": {"decimal": ",", "group": "."},
//    "strings": {"settings.title": "Einstellungen", "offline.away": "{away} weg, {paid} bezahlt"}}
//
// `format` is optional member by member: what a table leaves out is written as the device's
// culture writes it, so the English table, which names none, reads exactly as the game always did.
// Texts may hold placeholders in braces ("{away}"), filled in by Strings::Format.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace strata {

struct NumberFormat {
    std::optional<std::string> decimal;  // absent: the culture's decimal separator
    std::optional<std::string> group;    // absent: no digit grouping
};

class StringTable {
public:
    std::string language;  // "en", "de"
    std::string name;      // the language's own name, as the settings show it
    NumberFormat format;

    // Reads a table; what is wrong in it (bad JSON, a text that is no string) is added to
    // `problems`, naming `source`, and the good part of the table is kept. Bad JSON or a table
    // without "strings" gives an empty table.
    static StringTable Parse(std::string_view json, std::string_view source, std::vector<std::string>& problems);

    const std::string* Find(std::string_view key) const;
    // The key whose text this is, exactly (the first in key order when several share it).
    const std::string* KeyOf(std::string_view text) const;
    const std::map<std::string, std::string, std::less<>>& strings() const { return _strings; }
    bool empty() const { return _strings.empty(); }
    void Set(std::string key, std::string text);

    // The names in braces of a text, in order: "{away} weg, {paid}" -> away, paid.
    static std::vector<std::string> Placeholders(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> _strings;
    std::unordered_map<std::string, std::string> _keyOf;
};

}  // namespace strata
