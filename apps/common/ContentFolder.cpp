/*
 * Chooses one content folder from several sources in order of precedence and explains a failure in
 * words. Locate gathers the inputs from the process and passes them to Find, which looks only at
 * its query and the file system.
 */
#include "apps/common/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace strata {

namespace fs = std::filesystem;

namespace {
// The error_code overload does not throw, so a path that cannot be read counts as no folder.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
}  // namespace

ContentFolder::Result ContentFolder::Find(const Query& query) {
    // A folder named on purpose must exist; falling back to another one would hide the typo.
    if (query.flag) {
        if (IsFolder(*query.flag)) return {fs::path(*query.flag), {}};
        return {std::nullopt, "--content " + *query.flag + " is not a folder"};
    }
    // An empty variable counts as unset, whereas an empty flag is still a named folder and fails.
    if (query.environment && !query.environment->empty()) {
        if (IsFolder(*query.environment)) return {fs::path(*query.environment), {}};
        return {std::nullopt, "STRATA_CONTENT=" + *query.environment + " is not a folder"};
    }
    fs::path dir = query.executableDir;
    // With four parents allowed, up runs from 0 to 4, so at most five folders are tried.
    for (int up = 0; up <= kParentsSearched && !dir.empty(); ++up) {
        if (IsFolder(dir / "content")) return {dir / "content", {}};
        fs::path parent = dir.parent_path();
        // The root is its own parent; going on would only test it again.
        if (parent == dir) break;
        dir = parent;
    }
    return {std::nullopt, "no content/ folder beside " + query.executableDir.string() +
                              " or above it; name one with --content DIR or STRATA_CONTENT"};
}

ContentFolder::Result ContentFolder::Locate(const std::optional<std::string>& flag, const char* argv0) {
    Query query;
    query.flag = flag;
    if (const char* env = std::getenv("STRATA_CONTENT")) query.environment = std::string(env);
    query.executableDir = ExecutableDir(argv0);
    return Find(query);
}

fs::path ContentFolder::ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        if (!argv0 || !*argv0) return fs::current_path(ec);
        // Resolves argv0 against the current working directory, so a relative one needs the
        // directory the program started in.
        self = fs::absolute(argv0, ec);
    }
    fs::path canonical = fs::weakly_canonical(self, ec);
    return (ec ? self : canonical).parent_path();
}

}  // namespace strata
