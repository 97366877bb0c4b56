/*
 * Picks the first two-letter part after the language out of a locale name by walking its
 * separators, using ASCII tests that don't depend on the process locale.
 */
#include "services/device/RegionCode.h"

namespace strata {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool IsRegionCode(std::string_view text) { return text.size() == 2 && IsLetter(text[0]) && IsLetter(text[1]); }

std::string RegionFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; a script may stand between ("zh_Hant_TW").
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Starting at the first separator skips the language, so "de" alone yields empty. "zh_Hant_TW"
    // tries "Hant", four letters, then "TW".
    std::size_t start = locale.find_first_of("_-");
    while (start != std::string_view::npos) {
        std::size_t end = locale.find_first_of("_-", start + 1);
        std::string_view part =
            locale.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        if (IsRegionCode(part)) return {Upper(part[0]), Upper(part[1])};
        start = end;
    }
    return {};
}

}  // namespace strata
