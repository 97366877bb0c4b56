#pragma once
// The only pages the game opens are web pages: an http or https address with a host, in plain
// printable characters. Anything else (a file, a custom scheme, an option for the opener, a
// line break) is refused before it reaches the desktop.
#include <cstddef>
#include <string_view>

namespace strata {

inline constexpr std::size_t kMaxWebAddressLength = 2048;

bool IsWebAddress(std::string_view url);

}  // namespace strata
