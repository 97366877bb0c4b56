#pragma once
// What every harness needs: the input as text and as JSON. libFuzzer hands raw bytes; the game's
// parsers see text, and most of its inputs are JSON read without exceptions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace strata::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as JSON, or a discarded value when it is none.
inline nlohmann::json Json(const std::uint8_t* data, std::size_t size) {
    return nlohmann::json::parse(data, data + size, nullptr, false);
}

// A finding must stop the run: a parser that "succeeds" with a value it cannot write back is one.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace strata::fuzz
