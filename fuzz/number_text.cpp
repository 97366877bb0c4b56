// Number text in both decimal separators the game knows, and "O" date-times (and the general
// form the game falls back to): a text that reads must write back to one that reads the same.
#include "FuzzText.h"

#include "engine/text/NumberText.h"
#include "engine/time/DateTime.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    std::string_view text = fuzz::Text(data, size);
    for (std::string_view separator : {".", ","}) {
        if (auto d = NumberText::ParseDouble(text, separator); d && std::isfinite(*d)) {
            auto back = NumberText::ParseDouble(NumberText::FormatShortest(*d, separator), separator);
            fuzz::Require(back && *back == *d);
            (void)NumberText::FormatFixed(*d, 2, separator);
        }
        (void)NumberText::ParseFloat(text, separator);
    }
    if (auto i = NumberText::ParseInt(text)) fuzz::Require(NumberText::ParseInt(std::to_string(*i)) == i);
    if (auto when = DateTime::ParseRoundTrip(text)) {
        auto back = DateTime::ParseRoundTrip(when->ToRoundTrip());
        fuzz::Require(back && *back == *when && back->OffsetMinutes() == when->OffsetMinutes());
        (void)when->ToGeneralString();
    }
    (void)DateTime::ParseGeneral(text, 120);
    return 0;
}
