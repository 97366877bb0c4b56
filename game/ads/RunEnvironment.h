#pragma once
// How this run was started, as far as the outside-service components care: inside the engine's
// editor (a development run) or as the shipped game. The host sets it at launch and clears it at
// quit; in the editor the consent dialog is always due and the engine's analytics hear only
// the editor's own event.
namespace strata {

struct RunEnvironment {
    inline static bool isEditor = false;
};

}  // namespace strata
