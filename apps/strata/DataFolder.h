#pragma once
// Where the desktop keeps the save, the log and the service records: --data-dir, else
// $XDG_DATA_HOME/strata, else ~/.local/share/strata.
#include <filesystem>
#include <optional>
#include <string>

namespace strata {

class DataFolder {
public:
    struct Query {
        std::optional<std::string> flag;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
    };

    // Empty when no folder can be named (no flag, no XDG_DATA_HOME and no HOME).
    static std::filesystem::path Resolve(const Query& query);
    // Reads the environment.
    static std::filesystem::path Resolve(const std::optional<std::string>& flag);
    // Creates it when missing; false (with the reason) when it cannot be made.
    static bool Ensure(const std::filesystem::path& folder, std::string& error);
};

}  // namespace strata
