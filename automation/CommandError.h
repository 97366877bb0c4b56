#pragma once
// A command that cannot be carried out: a bad argument, or a state that does not allow it. The
// driver answers {"ok": false, "error": <text>} and the session goes on.
#include <stdexcept>
#include <string>

namespace strata {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace strata
