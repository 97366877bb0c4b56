#pragma once
// Where the app finds its content: the --content flag, else the STRATA_CONTENT variable, else a
// content/ folder beside the binary or up to four folders above it (so build trees find the
// repository's content/).
#include <filesystem>
#include <optional>
#include <string>

namespace strata {

class ContentFolder {
public:
    struct Query {
        std::optional<std::string> flag;         // --content DIR
        std::optional<std::string> environment;  // STRATA_CONTENT
        std::filesystem::path executableDir;
    };
    struct Result {
        std::optional<std::filesystem::path> folder;
        std::string error;  // why none was found, when folder is empty
    };

    static Result Find(const Query& query);
    // Reads STRATA_CONTENT and the running binary's folder, then finds.
    static Result Locate(const std::optional<std::string>& flag, const char* argv0);
    // The folder of the running binary (/proc/self/exe where there is one, else argv[0]).
    static std::filesystem::path ExecutableDir(const char* argv0);

    static constexpr int kParentsSearched = 4;
};

}  // namespace strata
