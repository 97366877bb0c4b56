#pragma once
// Registers the economy's components, the start-up chain and the gameplay screen.
namespace strata {
void RegisterEconomyTypes();
}
