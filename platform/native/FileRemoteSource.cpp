/*
 * Loads a file block by block, giving nullopt when it cannot be opened, fails during reading or
 * grows past the limit.
 */
#include "platform/native/FileRemoteSource.h"

#include <fstream>
#include <iterator>

namespace strata {

std::optional<std::string> FileRemoteSource::Fetch(const std::string& location) {
    std::ifstream in(location, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buffer[8192];
    // A partial last block makes read fail, so gcount tells whether bytes remain to append.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace strata
