/*
 * Turns a language's JSON into a table that can be searched both ways, from key to text and from
 * text to key. Parse reports faults in the caller's list and carries on with what it can use,
 * passing each good text through Set. Set fills both maps, so texts must enter through it for
 * KeyOf to find them.
 */
#include "engine/text/StringTable.h"

#include <nlohmann/json.hpp>

namespace strata {

StringTable StringTable::Parse(std::string_view json, std::string_view source, std::vector<std::string>& problems) {
    StringTable table;
    const std::string where(source);
    // The false turns exceptions off; bad JSON comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(where + " is not a JSON object");
        return table;
    }
    // A missing or non-string language or name leaves the field empty and is not reported as a
    // problem.
    if (auto it = doc.find("language"); it != doc.end() && it->is_string()) table.language = it->get<std::string>();
    if (auto it = doc.find("name"); it != doc.end() && it->is_string()) table.name = it->get<std::string>();
    if (auto it = doc.find("format"); it != doc.end()) {
        if (!it->is_object()) problems.push_back(where + ": \"format\" is not an object");
        else
            for (auto member = it->begin(); member != it->end(); ++member) {
                // Points at the member to fill, or is null for an unknown name. An empty "group"
                // is allowed and means no grouping, while an empty "decimal" is refused.
                std::optional<std::string>* slot = member.key() == "decimal" ? &table.format.decimal
                                                   : member.key() == "group" ? &table.format.group
                                                                             : nullptr;
                if (!slot) problems.push_back(where + ": unknown format \"" + member.key() + "\"");
                else if (!member->is_string() || (slot == &table.format.decimal && member->get<std::string>().empty()))
                    problems.push_back(where + ": format \"" + member.key() + "\" is not a separator text");
                else *slot = member->get<std::string>();
            }
    }
    auto strings = doc.find("strings");
    // The language, name and format read so far are still returned.
    if (strings == doc.end() || !strings->is_object()) {
        problems.push_back(where + " has no \"strings\" object");
        return table;
    }
    for (auto it = strings->begin(); it != strings->end(); ++it) {
        if (!it->is_string()) {
            problems.push_back(where + ": the text of \"" + it.key() + "\" is not a string");
            continue;
        }
        table.Set(it.key(), it->get<std::string>());
    }
    return table;
}

void StringTable::Set(std::string key, std::string text) {
    auto [it, added] = _strings.insert_or_assign(std::move(key), std::move(text));
    (void)added;
    // An empty text (a separator some language leaves out) names no key: every empty label
    // would otherwise read as that key.
    if (it->second.empty()) return;
    // Key order decides between keys that share a text, whatever order they were set in.
    auto known = _keyOf.find(it->second);
    // The smaller key wins: if "b.ok" and "a.ok" share a text, KeyOf gives "a.ok" whichever was
    // set first.
    if (known == _keyOf.end() || it->first < known->second) _keyOf[it->second] = it->first;
}

// The map's transparent std::less<> lets the view be searched without building a string. The
// pointer refers into the table, so it must not outlive the entry.
const std::string* StringTable::Find(std::string_view key) const {
    auto it = _strings.find(key);
    return it == _strings.end() ? nullptr : &it->second;
}

const std::string* StringTable::KeyOf(std::string_view text) const {
    auto it = _keyOf.find(std::string(text));
    return it == _keyOf.end() ? nullptr : &it->second;
}

std::vector<std::string> StringTable::Placeholders(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        // A brace that is never closed ends the search, keeping the names found before it.
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
        // The search goes on after the closing brace, so an opening brace inside a name starts no
        // second one. Repeated names are listed each time.
        open = close;
    }
    return names;
}

}  // namespace strata
