#pragma once
// How one culture writes numbers and its general date-time form.
#include <optional>
#include <string>
#include <string_view>

namespace strata {

struct CultureInfo {
    std::string name = "en-US";
    std::string decimalSeparator = ".";
    // Tokens: d dd M MM yyyy h hh H HH m mm s ss tt; any other character is written as is.
    std::string generalDateTimePattern = "M/d/yyyy h:mm:ss tt";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";

    static CultureInfo EnUs();
    // Fixed, locale-free forms for anything that is stored or exchanged.
    static CultureInfo Invariant();
    // Accepts "de-DE", "de_DE", "de_DE.UTF-8" or a bare language ("de"); "C" and "POSIX" give
    // the invariant culture. Unknown names give nullopt, so the caller keeps its culture.
    static std::optional<CultureInfo> ForName(std::string_view localeName);
};

}  // namespace strata
