#include "platform/portable/DirectoryContentSource.h"

#include "engine/log/Debug.h"

#include <fstream>
#include <string>
#include <system_error>

namespace strata {

namespace fs = std::filesystem;

DirectoryContentSource::DirectoryContentSource(fs::path root) : _root(std::move(root)) {}

bool DirectoryContentSource::IsSafeRelativePath(const std::string& relativePath) {
    if (relativePath.empty()) return false;
    // A backslash is a separator elsewhere; a NUL would cut the name short.
    if (relativePath.find('\\') != std::string::npos || relativePath.find('\0') != std::string::npos) return false;
    fs::path p(relativePath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> DirectoryContentSource::ReadText(const std::string& relativePath) const {
    if (!IsSafeRelativePath(relativePath)) {
        Debug::LogWarning("Content path refused: '" + relativePath +
                          "' must be relative and stay inside the content folder");
        return std::nullopt;
    }
    fs::path full = _root / relativePath;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    // In blocks: streaming one stream into another goes a character at a time in the browser
    // build's C++ library, a tenth of a second for a world's megabyte.
    std::string text;
    char block[1 << 14];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace strata
