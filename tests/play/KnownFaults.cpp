#include "KnownFaults.h"

#include <array>

namespace strata::play {
namespace {

// The one list of faults that only warn, while their fix is under way elsewhere. An entry names
// the invariant and a piece of the violation's text, for example
//     {invariant::kOfferTakeable, "SuperBoosterPanel shows an offer but no reward control",
//      "the super miner's offer panel has no reward button"},
// Empty: every fault the robots met so far has been mended.
constexpr std::array<KnownFault, 0> kKnownFaults{};

}  // namespace

const KnownFault* FindKnownFault(const Violation& violation) {
    for (const KnownFault& known : kKnownFaults)
        if (violation.invariant == known.invariant && violation.detail.find(known.detail) != std::string::npos)
            return &known;
    return nullptr;
}

}  // namespace strata::play
