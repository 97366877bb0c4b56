#pragma once
// Writes JSON the same way every time and readable in a diff: a value that fits on one line
// stays on one line, larger objects and arrays open up one entry per line.
#include <string>

#include <nlohmann/json.hpp>

namespace strata::worldgen {

class JsonText {
public:
    static std::string Format(const nlohmann::ordered_json& value, std::size_t width = 140);

private:
    static void Write(const nlohmann::ordered_json& value, std::string& out, std::size_t indent, std::size_t width);
};

}  // namespace strata::worldgen
