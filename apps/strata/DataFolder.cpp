/*
 * Picks one folder path from a flag and two environment values, then creates it. The overload
 * taking only the flag fills a Query from the environment and passes it on, so the choice itself
 * depends on nothing but its argument. When nothing names a folder the path is empty, which Ensure
 * turns into an error message.
 */
#include "apps/strata/DataFolder.h"

#include "platform/native/PrivateFiles.h"

#include <cstdlib>
#include <system_error>

namespace strata {

namespace fs = std::filesystem;

fs::path DataFolder::Resolve(const Query& query) {
    // An empty flag counts as not given and falls through to the environment.
    if (query.flag && !query.flag->empty()) return fs::path(*query.flag);
    // The base directory rules: only an absolute XDG_DATA_HOME counts.
    if (query.xdgDataHome && !query.xdgDataHome->empty() && fs::path(*query.xdgDataHome).is_absolute())
        return fs::path(*query.xdgDataHome) / "strata";
    if (query.home && !query.home->empty()) return fs::path(*query.home) / ".local" / "share" / "strata";
    return {};
}

fs::path DataFolder::Resolve(const std::optional<std::string>& flag) {
    Query q;
    q.flag = flag;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) q.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME")) q.home = home;
    return Resolve(q);
}

bool DataFolder::Ensure(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
        return false;
    }
    // Only the player may look into it: the folders made here are 0700.
    std::string why;
    if (PrivateFiles::MakeFolder(folder.string(), why)) return true;
    error = "the data folder " + folder.string() + " cannot be created (" + why + ")";
    return false;
}

}  // namespace strata
