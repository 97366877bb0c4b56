/*
 * Holds the one process-wide culture, initially CultureInfo::EnUs(), and keeps its decimal
 * separator from being empty.
 */
#include "engine/text/Culture.h"

namespace strata {

CultureInfo& Culture::Mutable() {
    static CultureInfo current = CultureInfo::EnUs();
    return current;
}

const CultureInfo& Culture::Current() { return Mutable(); }

void Culture::SetCurrent(CultureInfo culture) {
    if (culture.decimalSeparator.empty()) culture.decimalSeparator.push_back('.');
    // Assigned in place, so references obtained earlier from Current() see the new culture.
    Mutable() = std::move(culture);
}

void Culture::SetDecimalSeparator(std::string separator) {
    // An empty separator would make "12" and "1.2" the same text.
    if (separator.empty()) separator.push_back('.');
    Mutable().decimalSeparator = std::move(separator);
}

}  // namespace strata
