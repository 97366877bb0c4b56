/*
 * Accepts an address by checking its length and bytes, then its scheme, then the host cut out of
 * what follows.
 */
#include "services/device/WebAddress.h"

namespace strata {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxWebAddressLength) return false;
    for (char c : url) {
        // Unsigned, so bytes from 0x80 up compare as large values and are refused even where char
        // is signed.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    std::string_view rest = url.substr(hostStart);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // User info ends at the last '@': "a@b:80" gives "b:80", then "b" without its port.
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is left whole. A bare ":80" becomes empty
    // and is refused.
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.rfind(':'));  // drop a port
    return !host.empty() && host.front() != '-' && host.front() != '.';
}

}  // namespace strata
