/*
 * Maps the ad enums to fixed words and, for the kind and the consent state, back again. The
 * readers match the whole word, case included, and give nullopt for anything else, so the caller
 * chooses the fallback.
 */
#include "services/ads/AdService.h"

namespace strata {

const char* AdKindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

std::optional<AdKind> AdKindFromName(std::string_view name) {
    if (name == "rewarded") return AdKind::Rewarded;
    if (name == "interstitial") return AdKind::Interstitial;
    return std::nullopt;
}

const char* ConsentDialogStateName(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Applies: return "applies";
        case ConsentDialogState::DoesNotApply: return "does_not_apply";
        case ConsentDialogState::Unknown: return "unknown";
    }
    // Reached only by a value outside the enum; with no default case above, a compiler can warn
    // when a new state is left out.
    return "unknown";
}

std::optional<ConsentDialogState> ConsentDialogStateFromName(std::string_view name) {
    if (name == "applies") return ConsentDialogState::Applies;
    if (name == "does_not_apply") return ConsentDialogState::DoesNotApply;
    if (name == "unknown") return ConsentDialogState::Unknown;
    return std::nullopt;
}

const char* AdStatusName(AdStatus status) {
    switch (status) {
        case AdStatus::None: return "none";
        case AdStatus::Loading: return "loading";
        case AdStatus::Ready: return "ready";
        case AdStatus::Showing: return "showing";
    }
    return "none";
}

}  // namespace strata
