#pragma once
// Registers the components of the gameplay screen: panels, HUD, settings, sound and haptics,
// and the small screen utilities.
namespace strata {
void RegisterUiGameTypes();
}
