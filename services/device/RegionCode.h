#pragma once
// Region codes: two letters, as the device's settings or the config give them.
#include <string>
#include <string_view>

namespace strata {

// Exactly two ASCII letters, in either case.
bool IsRegionCode(std::string_view text);
// The region of a locale name, upper case: "de_DE.UTF-8" -> "DE", "pt-BR" -> "BR",
// "sr_RS@latin" -> "RS"; empty when it names none ("C", "POSIX", "de").
std::string RegionFromLocale(std::string_view locale);

}  // namespace strata
