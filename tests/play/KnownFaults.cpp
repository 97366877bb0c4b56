#include "KnownFaults.h"

namespace strata::play {
namespace {

// The one list of faults that only warn.
constexpr KnownFault kKnownFaults[] = {
    {invariant::kNextWorld, "no next-world panel",
     "soft-lock at the world's end: a panel open when the last layer completes keeps the next-world panel away"},
    {invariant::kHudShown, "(world complete)",
     "soft-lock at the world's end: the HUD and bars stay hidden once the next-world panel was refused"},
    {invariant::kBoosterTimer, "(world complete)",
     "soft-lock at the world's end: the booster badges stay hidden with the HUD"},
    {invariant::kOfferTakeable, "SuperBoosterPanel shows an offer but no reward control",
     "the super miner's offer panel has no reward button"},
    {invariant::kBoosterTimer, "golden booster runs with no counting timer", "the golden dig has no visible countdown"},
    {invariant::kBoosterTimer, "speed video booster runs with no counting timer",
     "the rewarded speed booster's 30 s show no countdown (every running booster needs one)"},
    {invariant::kTextFits, "\"add 15 min\"", "the permanent booster's \"add 15 min\" wraps out of its button"},
};

}  // namespace

const KnownFault* FindKnownFault(const Violation& violation) {
    for (const KnownFault& known : kKnownFaults)
        if (violation.invariant == known.invariant && violation.detail.find(known.detail) != std::string::npos) return &known;
    return nullptr;
}

}  // namespace strata::play
