/*
 * Holds a fixed table of region codes and finds a code by a linear, exact comparison, so the index
 * returned is also the position in the list handed out.
 */
#include "game/consent/ConsentRegions.h"

#include <array>

namespace strata {

namespace {

constexpr std::array<std::string_view, 30> kRegions = {"AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES",
                                                       "FI", "FR", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                                       "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "UK", "GB"};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const std::string_view> ConsentRegions::List() { return kRegions; }

int ConsentRegions::IndexOf(std::string_view regionCode) {
    for (std::size_t i = 0; i < kRegions.size(); ++i)
        if (kRegions[i] == regionCode) return static_cast<int>(i);
    return -1;
}

}  // namespace strata
