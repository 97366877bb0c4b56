#pragma once
// Faults of the game that the robots meet and that are being mended elsewhere. A violation that
// matches an entry is printed as a warning instead of failing the run, so the robots stay green
// while the fix is under way and every other fault still fails. Empty the table as the fixes
// land: a fixed fault left in it would hide its return.
#include "Invariants.h"

#include <string_view>

namespace strata::play {

struct KnownFault {
    std::string_view invariant;  // the invariant it breaks (Invariants.h)
    std::string_view detail;     // a piece of the violation's text that marks this fault
    std::string_view fault;      // what is wrong, for the warning
};

// nullptr when the violation is no known fault.
const KnownFault* FindKnownFault(const Violation& violation);

}  // namespace strata::play
