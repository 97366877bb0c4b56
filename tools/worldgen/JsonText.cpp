/*
 * Lays out JSON by trying each value on one line and opening it up only when that is too long.
 * Format starts the recursion and adds the final newline; Write takes the flat form from Inline
 * and calls itself two spaces deeper for each entry. Members keep the order in which the ordered
 * JSON holds them.
 */
#include "tools/worldgen/JsonText.h"

namespace strata::worldgen {

namespace {
std::string Inline(const nlohmann::ordered_json& v) {
    std::string s;
    if (v.is_object()) {
        s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) s += ", ";
            first = false;
            // Dumping the key as a JSON string escapes quotes and backslashes in it.
            s += nlohmann::ordered_json(it.key()).dump() + ": " + Inline(it.value());
        }
        return s + "}";
    }
    if (v.is_array()) {
        s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Inline(v[i]);
        return s + "]";
    }
    return v.dump();
}
}  // namespace

std::string JsonText::Format(const nlohmann::ordered_json& value, std::size_t width) {
    std::string out;
    Write(value, out, 0, width);
    out += "\n";
    return out;
}

void JsonText::Write(const nlohmann::ordered_json& value, std::string& out, std::size_t indent, std::size_t width) {
    std::string flat = Inline(value);
    // At indent 4 and width 140, 136 characters stay flat and 137 open up. The key and comma are
    // not counted. Plain values and empty containers stay flat at any length.
    if ((!value.is_object() && !value.is_array()) || indent + flat.size() <= width || value.empty()) {
        out += flat;
        return;
    }
    std::string pad(indent + 2, ' ');
    if (value.is_object()) {
        out += "{\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            std::string key = nlohmann::ordered_json(it.key()).dump() + ": ";
            out += pad + key;
            Write(it.value(), out, indent + 2, width);
        }
        out += "\n" + std::string(indent, ' ') + "}";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i) out += ",\n";
        out += pad;
        Write(value[i], out, indent + 2, width);
    }
    out += "\n" + std::string(indent, ' ') + "]";
}

}  // namespace strata::worldgen
