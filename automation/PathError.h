#pragma once
// Why a path could not be read, written or called. An invalid path is wrong whatever the game
// does (a typo, an unknown type or field); a missing value may appear later (an object not yet
// created, a list still too short), which is what run_until waits through.
#include <stdexcept>
#include <string>

namespace strata {

class PathError : public std::runtime_error {
public:
    enum class Kind { Invalid, Missing };
    PathError(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}
    Kind kind() const { return _kind; }
    static PathError Invalid(const std::string& message) { return {Kind::Invalid, message}; }
    static PathError Missing(const std::string& message) { return {Kind::Missing, message}; }

private:
    Kind _kind;
};

}  // namespace strata
