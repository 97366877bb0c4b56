#pragma once
// Object paths name each object on its own even among siblings of the same name: the first is
// written by its name alone, the others as Name[k], k counting those of that name from 0 (the
// fourth Worker is "Worker[3]"). Reading, a part is first taken as a whole name (names may hold
// brackets), then as Name[k]; "Worker[0]" is the first Worker too.
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace strata::sibling {

template <class Item, class NameOf>
std::string Segment(const std::vector<Item>& siblings, const Item& self, NameOf nameOf) {
    const std::string& name = nameOf(self);
    std::size_t before = 0;
    for (const Item& s : siblings) {
        if (s == self) break;
        if (nameOf(s) == name) ++before;
    }
    return before == 0 ? name : name + "[" + std::to_string(before) + "]";
}

template <class Item, class NameOf>
Item Find(const std::vector<Item>& siblings, std::string_view part, NameOf nameOf) {
    for (const Item& s : siblings)
        if (nameOf(s) == part) return s;
    if (part.size() < 4 || part.back() != ']') return Item{};
    std::size_t open = part.rfind('[');
    if (open == std::string_view::npos || open == 0) return Item{};
    std::size_t index = 0;
    const char* first = part.data() + open + 1;
    const char* last = part.data() + part.size() - 1;
    auto [end, ec] = std::from_chars(first, last, index);
    if (ec != std::errc() || end != last || first == last) return Item{};
    std::string_view base = part.substr(0, open);
    for (const Item& s : siblings)
        if (nameOf(s) == base && index-- == 0) return s;
    return Item{};
}

}  // namespace strata::sibling
