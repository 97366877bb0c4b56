#include "engine/text/CultureInfo.h"

#include <array>

namespace strata {

namespace {

struct KnownCulture {
    const char* name;
    const char* decimalSeparator;
    const char* pattern;
};

// A few cultures the desktop build is likely to meet; the rest fall back to the default.
constexpr std::array<KnownCulture, 8> kKnown{{
    {"en-US", ".", "M/d/yyyy h:mm:ss tt"},
    {"en-GB", ".", "dd/MM/yyyy HH:mm:ss"},
    {"de-DE", ",", "dd.MM.yyyy HH:mm:ss"},
    {"fr-FR", ",", "dd/MM/yyyy HH:mm:ss"},
    {"es-ES", ",", "dd/MM/yyyy H:mm:ss"},
    {"it-IT", ",", "dd/MM/yyyy HH:mm:ss"},
    {"pt-BR", ",", "dd/MM/yyyy HH:mm:ss"},
    {"ru-RU", ",", "dd.MM.yyyy H:mm:ss"},
}};

CultureInfo Make(const KnownCulture& known) {
    CultureInfo info;
    info.name = known.name;
    info.decimalSeparator = known.decimalSeparator;
    info.generalDateTimePattern = known.pattern;
    return info;
}

}  // namespace

CultureInfo CultureInfo::EnUs() { return Make(kKnown[0]); }

CultureInfo CultureInfo::Invariant() {
    CultureInfo info;
    info.name = "";
    info.decimalSeparator = ".";
    info.generalDateTimePattern = "MM/dd/yyyy HH:mm:ss";
    return info;
}

std::optional<CultureInfo> CultureInfo::ForName(std::string_view localeName) {
    // Drop the encoding and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    auto cut = localeName.find_first_of(".@");
    if (cut != std::string_view::npos) localeName = localeName.substr(0, cut);
    if (localeName == "C" || localeName == "POSIX" || localeName.empty()) return Invariant();

    std::string wanted(localeName);
    for (auto& c : wanted)
        if (c == '_') c = '-';
    for (const auto& known : kKnown)
        if (wanted == known.name) return Make(known);
    // A bare language, or a region we do not list: take the first culture of that language.
    auto language = wanted.substr(0, wanted.find('-'));
    for (const auto& known : kKnown)
        if (std::string_view(known.name).substr(0, 2) == language && language.size() == 2) return Make(known);
    return std::nullopt;
}

}  // namespace strata
