#pragma once
// Content files read from a folder on disk (the repository's content/, or one given with
// --content). Paths come from content and from scripts, so anything that could leave the
// folder (an absolute path, a ".." step) is refused rather than read.
#include "engine/core/ContentSource.h"

#include <filesystem>
#include <optional>
#include <string>

namespace strata {

class DirectoryContentSource final : public ContentSource {
public:
    explicit DirectoryContentSource(std::filesystem::path root);

    std::optional<std::string> ReadText(const std::string& relativePath) const override;
    const std::filesystem::path& root() const { return _root; }

    // True for a relative path that stays inside the folder: no root, no "..", no backslash.
    static bool IsSafeRelativePath(const std::string& relativePath);

private:
    std::filesystem::path _root;
};

}  // namespace strata
