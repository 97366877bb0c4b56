#pragma once
// The regions where data-protection consent is asked for before play: the European Union,
// Switzerland and the United Kingdom (under both of its codes). Codes match exactly, case
// included, as the publisher's list has always been read.
#include <span>
#include <string_view>

namespace strata {

class ConsentRegions {
public:
    static std::span<const std::string_view> List();
    // The code's position in the list, or -1 when it is not there.
    static int IndexOf(std::string_view regionCode);
    static bool Contains(std::string_view regionCode) { return IndexOf(regionCode) >= 0; }
};

}  // namespace strata
